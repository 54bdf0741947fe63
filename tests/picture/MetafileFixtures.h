#pragma once
// Small WMF and EMF files made record by record, for tests that need one
// exact pattern of records (a mapping mode, a shape, a header) rather than
// whatever a drawing program writes.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace metafile_fixtures {

inline void Put16(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
inline void Put32(std::string& out, std::int64_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

/// WMF records after the 18-byte header; Bytes adds the end record.
class Wmf {
public:
    /// A record of 16-bit parameters, in the order the file stores them.
    Wmf& Record(int function, std::initializer_list<int> params) {
        Put32(body_, 3 + static_cast<std::int64_t>(params.size()));
        Put16(body_, function);
        for (const int p : params)
            Put16(body_, p);
        return *this;
    }
    /// A record whose parameters are raw bytes (an even count).
    Wmf& Raw(int function, const std::string& params) {
        Put32(body_, 3 + static_cast<std::int64_t>(params.size() / 2));
        Put16(body_, function);
        body_ += params;
        return *this;
    }
    Wmf& SolidBrush(std::uint32_t colorRef) {
        std::string p;
        Put16(p, 0);
        Put32(p, colorRef);
        Put16(p, 0);
        return Raw(0x02FC, p);
    }
    Wmf& Pen(int style, int width, std::uint32_t colorRef) {
        std::string p;
        Put16(p, style);
        Put16(p, width);
        Put16(p, 0);
        Put32(p, colorRef);
        return Raw(0x02FA, p);
    }
    /// CreateFontIndirect: `height` in logical units, a face name, underlined or not.
    Wmf& Font(int height, const std::string& face, bool underline) {
        std::string p;
        for (const int v : {-height, 0, 0, 0, 400})
            Put16(p, v);
        p += static_cast<char>(0);                 // italic
        p += static_cast<char>(underline);         // underline
        p += static_cast<char>(0);                 // strike-out
        p += static_cast<char>(0);                 // ANSI character set
        p += std::string(4, static_cast<char>(0)); // precision, quality, pitch and family
        std::string name = face.substr(0, 31);
        name.resize(32, '\0');
        return Raw(0x02FB, p + name);
    }
    /// TextOut at (x, y), the reference point at the text's top left.
    Wmf& Text(int x, int y, const std::string& text) {
        std::string p;
        Put16(p, static_cast<int>(text.size()));
        p += text;
        if (text.size() % 2)
            p += '\0';
        Put16(p, y);
        Put16(p, x);
        return Raw(0x0521, p);
    }
    Wmf& MoveTo(int x, int y) { return Record(0x0214, {y, x}); }
    Wmf& LineTo(int x, int y) { return Record(0x0213, {y, x}); }
    Wmf& Select(int slot) { return Record(0x012D, {slot}); }
    Wmf& MapMode(int mode) { return Record(0x0103, {mode}); }
    Wmf& WindowOrg(int x, int y) { return Record(0x020B, {y, x}); }
    Wmf& WindowExt(int x, int y) { return Record(0x020C, {y, x}); }
    Wmf& Ellipse(int l, int t, int r, int b) { return Record(0x0418, {b, r, t, l}); }
    Wmf& Rectangle(int l, int t, int r, int b) { return Record(0x041B, {b, r, t, l}); }
    /// Drawn counter-clockwise from the start point's ray to the end point's.
    Wmf& Pie(int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
        return Record(0x081A, {ye, xe, ys, xs, b, r, t, l});
    }

    /// The file, without a placeable header.
    std::string Bytes() const {
        std::string records = body_;
        Put32(records, 3);
        Put16(records, 0); // end record
        std::string out;
        Put16(out, 1); // in memory
        Put16(out, 9); // header words
        Put16(out, 0x300);
        Put32(out, static_cast<std::int64_t>(18 + records.size()) / 2);
        Put16(out, 8); // objects
        Put32(out, 64);
        Put16(out, 0);
        return out + records;
    }
    /// The file behind a placeable header framing (left, top)-(right, bottom).
    std::string Placeable(int left, int top, int right, int bottom, int unitsPerInch) const {
        std::string out;
        Put32(out, 0x9AC6CDD7);
        Put16(out, 0);
        for (const int v : {left, top, right, bottom, unitsPerInch})
            Put16(out, v);
        Put32(out, 0);
        Put16(out, 0); // checksum, which readers do not test
        return out + Bytes();
    }

private:
    std::string body_;
};

/// EMF records after the header; Bytes adds the header and the end record.
class Emf {
public:
    Emf& Record(int type, std::initializer_list<std::int64_t> values) {
        Put32(body_, type);
        Put32(body_, 8 + 4 * static_cast<std::int64_t>(values.size()));
        for (const std::int64_t v : values)
            Put32(body_, v);
        ++records_;
        return *this;
    }
    Emf& Raw(int type, std::string params) {
        while (params.size() % 4 != 0)
            params.push_back('\0');
        Put32(body_, type);
        Put32(body_, 8 + static_cast<std::int64_t>(params.size()));
        body_ += params;
        ++records_;
        return *this;
    }
    Emf& SolidBrush(int handle, std::uint32_t colorRef) {
        return Record(39, {handle, 0, colorRef, 0});
    }
    Emf& Select(int handle) { return Record(37, {handle}); }
    Emf& MapMode(int mode) { return Record(17, {mode}); }
    Emf& WindowExt(int x, int y) { return Record(9, {x, y}); }
    Emf& Rectangle(int l, int t, int r, int b) { return Record(43, {l, t, r, b}); }
    /// A font `height` pixels tall (a character height: negative in the file).
    Emf& Font(int handle, int height, const std::u16string& face) {
        std::string p;
        Put32(p, handle);
        for (const std::int64_t v : {std::int64_t{-height}, std::int64_t{0}, std::int64_t{0},
                                     std::int64_t{0}, std::int64_t{700}})
            Put32(p, v);
        p.append(8, '\0');
        for (std::size_t i = 0; i < 32; ++i)
            Put16(p, i < face.size() ? face[i] : 0);
        return Raw(82, p);
    }
    /// Text with its top-left corner at (x, y).
    Emf& Text(int x, int y, const std::u16string& text) {
        std::string p;
        for (const int v : {0, 0, -1, -1, 1, 0, 0, x, y})
            Put32(p, v);
        Put32(p, static_cast<std::int64_t>(text.size()));
        Put32(p, 76); // the string's offset in the record
        Put32(p, 0);
        for (int i = 0; i < 4; ++i)
            Put32(p, 0);
        Put32(p, 0);
        for (const char16_t c : text)
            Put16(p, c);
        return Raw(84, p);
    }
    /// An EMF+ record block in a comment; `dual` tells whether EMF records
    /// draw the same picture.
    Emf& EmfPlusHeader(bool dual) {
        std::string p;
        Put32(p, 4 + 28); // comment data bytes
        Put32(p, 0x2B464D45);
        Put16(p, 0x4001);
        Put16(p, dual ? 1 : 0);
        Put32(p, 28);
        Put32(p, 16);
        Put32(p, 0xDBC01002); // version
        Put32(p, 0);
        Put32(p, 96);
        Put32(p, 96);
        return Raw(70, p);
    }

    /// The file, framed (0, 0)-(width, height) in device pixels and at 96 dpi.
    std::string Bytes(int width, int height) const {
        std::string records = body_;
        for (const int v : {14, 20, 0, 16, 20})
            Put32(records, v); // end record
        std::string out;
        Put32(out, 1);
        Put32(out, 88);
        for (const int v : {0, 0, width - 1, height - 1})
            Put32(out, v);
        for (const std::int64_t v :
             {std::int64_t{0}, std::int64_t{0}, std::int64_t{width} * 2540 / 96,
              std::int64_t{height} * 2540 / 96})
            Put32(out, v);
        Put32(out, 0x464D4520);
        Put32(out, 0x10000);
        Put32(out, static_cast<std::int64_t>(88 + records.size()));
        Put32(out, records_ + 2);
        Put16(out, 8);
        Put16(out, 0);
        for (const int v : {0, 0, 0, 1024, 768, 270, 203})
            Put32(out, v);
        return out + records;
    }

private:
    std::string body_;
    int records_ = 0;
};

} // namespace metafile_fixtures
