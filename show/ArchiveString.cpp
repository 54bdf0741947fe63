/*
 * Writes and reads strings that carry their length in front, and reads plain text lines from the
 * same data. ArchiveReader moves a single position through bytes it does not own, so the viewed
 * data must outlive it. Lines and strings can be mixed, but the calls must come in the order in
 * which the data was stored.
 */
#include "show/ArchiveString.h"

#include "kit/core/TextCodec.h"

namespace show {
namespace {

// Lowest byte first: 300 (0x012C) in two bytes gives 2C 01.
void AppendLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// UTF-16LE to the 8-bit form the rest of the show data uses.
std::string FromUtf16(std::string_view units) {
    return kit::EncodeForFile(kit::Utf16LeToUtf8(units));
}

} // namespace

// A text of 300 bytes gets the prefix FF 2C 01. The 16-bit form stops before 0xFFFE because that
// value marks wide text and 0xFFFF announces a 32-bit count, so neither can serve as a plain
// length.
void AppendArchiveString(std::string& out, std::string_view text) {
    const std::uint64_t n = text.size();
    if (n < 0xFF) {
        AppendLittleEndian(out, n, 1);
    } else if (n < 0xFFFE) {
        out.push_back(static_cast<char>(0xFF));
        AppendLittleEndian(out, n, 2);
    } else {
        out.push_back(static_cast<char>(0xFF));
        AppendLittleEndian(out, 0xFFFF, 2);
        AppendLittleEndian(out, n, 4);
    }
    out.append(text);
}

bool ArchiveReader::ReadLine(std::string& line) {
    line.clear();
    // An empty line also leaves `line` empty but returns true, so the result, not the text, tells
    // the end. A last line without LF is still delivered.
    if (pos_ >= bytes_.size())
        return false;
    const std::size_t end = bytes_.find('\n', pos_);
    const std::size_t stop = end == std::string_view::npos ? bytes_.size() : end;
    line.assign(bytes_.substr(pos_, stop - pos_));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    pos_ = end == std::string_view::npos ? bytes_.size() : end + 1;
    return true;
}

bool ArchiveReader::PeekByte(std::uint8_t& byte) const {
    if (pos_ >= bytes_.size())
        return false;
    byte = static_cast<std::uint8_t>(bytes_[pos_]);
    return true;
}

// Advances the caller's `pos`, not pos_, so a prefix cut short consumes nothing. For FF FE FF 05
// the first round sets `wide`, and the second reads 5, meaning five units or ten bytes.
bool ArchiveReader::ReadLength(std::size_t& pos, std::uint64_t& length, bool& wide) const {
    auto take = [&](int count, std::uint64_t& value) {
        // `pos` never passes the end, so the subtraction cannot wrap.
        if (bytes_.size() - pos < static_cast<std::size_t>(count))
            return false;
        value = 0;
        for (int i = 0; i < count; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[pos + i]))
                     << (8 * i);
        pos += static_cast<std::size_t>(count);
        return true;
    };
    wide = false;
    for (;;) {
        std::uint64_t value;
        if (!take(1, value))
            return false;
        if (value < 0xFF) {
            length = value;
            return true;
        }
        if (!take(2, value))
            return false;
        if (value == 0xFFFE && !wide) {
            wide = true; // a count of 16-bit characters follows, in the same length form
            continue;
        }
        // Once `wide` is set, a second 0xFFFE lands here as an ordinary count of 65534.
        if (value < 0xFFFF) {
            length = value;
            return true;
        }
        return take(4, length);
    }
}

bool ArchiveReader::ReadString(std::string& text, std::uint8_t mask) {
    text.clear();
    std::size_t pos = pos_;
    std::uint64_t length = 0;
    bool wide = false;
    if (!ReadLength(pos, length, wide))
        return false;
    // The count has at most 32 bits, so doubling it fits in 64. It is checked against the
    // remaining bytes before anything is copied, so a huge count in damaged data allocates
    // nothing.
    const std::uint64_t byteCount = wide ? length * 2 : length;
    if (byteCount > bytes_.size() - pos)
        return false;
    std::string content(bytes_.substr(pos, static_cast<std::size_t>(byteCount)));
    // The mask covers the content but not the prefix, and must come off before the UTF-16
    // conversion, which needs the real units.
    if (mask)
        for (char& c : content)
            c = static_cast<char>(c ^ static_cast<char>(mask));
    text = wide ? FromUtf16(content) : std::move(content);
    pos_ = pos + static_cast<std::size_t>(byteCount);
    return true;
}

} // namespace show
