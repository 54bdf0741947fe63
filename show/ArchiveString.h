#pragma once
// Length-prefixed strings as the settings file stores its records: a byte
// count below 255 in one byte; else 0xFF and a 16-bit count below 0xFFFE;
// else 0xFF, 0xFFFF and a 32-bit count. All little-endian.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace show {

/// Appends `text` with its length prefix to `out`.
void AppendArchiveString(std::string& out, std::string_view text);

/// Reads what a settings file holds: text lines and length-prefixed strings.
class ArchiveReader {
public:
    explicit ArchiveReader(std::string_view bytes) : bytes_(bytes) {}

    /// A text line up to LF (CR before it removed); false at the end of the data.
    bool ReadLine(std::string& line);
    /// A length-prefixed string. The 16-bit-character form (0xFF, 0xFFFE, then
    /// a count of UTF-16 units) is accepted and converted to file text.
    /// XORs every byte of the content with `mask` (0 for none). False when the
    /// data ends before the string does; nothing is consumed then.
    bool ReadString(std::string& text, std::uint8_t mask = 0);
    /// The next byte without consuming it; false at the end.
    bool PeekByte(std::uint8_t& byte) const;
    bool AtEnd() const { return pos_ >= bytes_.size(); }

private:
    bool ReadLength(std::size_t& pos, std::uint64_t& length, bool& wide) const;

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

} // namespace show
