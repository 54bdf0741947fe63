/*
 * Converts between Windows-1252, UTF-8 and UTF-16 by way of single code points. AppendUtf8 writes
 * one code point and NextUtf8 reads one, with strict checks; the public functions are loops around
 * these two. DecodeForDisplay and EncodeForFile choose an encoding by trying the stricter
 * conversion first and falling back when it fails.
 */
#include "kit/core/TextCodec.h"

#include <array>
#include <cstdint>

namespace kit {
namespace {

// Windows-1252 code points of bytes 0x80..0x9F; 0 marks the five undefined bytes.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Outside 0x80..0x9F a byte's value is already its Unicode code point, so only that range needs
// the table.
char32_t Cp1252CodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        const char32_t cp = kHighControls[byte - 0x80];
        return cp ? cp : 0xFFFD;
    }
    return byte;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        // Each following byte carries six bits under the marker 0x80; U+20AC, for example, comes
        // out of the three-byte branch as E2 82 AC.
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at `pos`; returns the code point and advances, or nothing.
std::optional<char32_t> NextUtf8(std::string_view s, size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int extra;
    char32_t cp;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    // pos + extra is the index of the sequence's last byte, so a sequence cut off by the end of
    // the text is refused before anything past it is read.
    if (pos + extra >= s.size())
        return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, values above Unicode's end and surrogates. C0 AF decodes to 0x2F,
    // which is below the 0x80 minimum for two bytes.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    // Only success moves pos, so callers must stop on an empty result or they would loop on the
    // same byte.
    pos += extra + 1;
    return cp;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    size_t pos = 0;
    while (pos < bytes.size())
        if (!NextUtf8(bytes, pos))
            return false;
    return true;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        AppendUtf8(out, Cp1252CodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const auto cp = NextUtf8(utf8, pos);
        if (!cp)
            return std::nullopt;
        // These code points equal their Windows-1252 byte. U+0080..U+009F are left out and fail
        // the table search, since those bytes stand for other characters.
        if (*cp < 0x80 || (*cp >= 0xA0 && *cp <= 0xFF)) {
            out.push_back(static_cast<char>(*cp));
            continue;
        }
        bool found = false;
        for (size_t i = 0; i < kHighControls.size(); ++i) {
            if (kHighControls[i] != 0 && kHighControls[i] == *cp) {
                out.push_back(static_cast<char>(0x80 + i));
                found = true;
                break;
            }
        }
        if (!found)
            return std::nullopt;
    }
    return out;
}

std::string Utf16LeToUtf8(std::string_view units) {
    auto unitAt = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(units[i]) |
                                     (static_cast<unsigned char>(units[i + 1]) << 8));
    };
    std::string utf8;
    // An odd byte at the end is ignored.
    for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
        char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < units.size()) {
            const char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // 0x1F600. The extra step of 2 skips the low half.
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        // A combined pair is at least 0x10000 by now, so only unpaired halves are replaced.
        if (unit >= 0xD800 && unit <= 0xDFFF)
            unit = 0xFFFD;
        AppendUtf8(utf8, unit);
    }
    return utf8;
}

std::string DecodeForDisplay(std::string_view bytes) {
    // Windows-1252 text with accents is rarely valid UTF-8: in "caf" followed by E9, that byte
    // announces two more that never come.
    return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

std::string EncodeForFile(std::string_view utf8) {
    // Input that is not valid UTF-8 also fails the conversion and is returned unchanged.
    if (auto cp1252 = Utf8ToCp1252(utf8))
        return *cp1252;
    return std::string(utf8);
}

} // namespace kit
