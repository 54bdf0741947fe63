/*
 * Converts the protected picture header between its fields and its fixed 64-byte layout. Serialize
 * and Parse must agree on the offsets: magic at 0, extension at 4, then three 16-bit values at 8,
 * 10 and 12. Neither judges the contents, so callers test the format and flags themselves.
 */
#include "picture/core/ProtectedPictureHeader.h"

#include <algorithm>

namespace picture {
namespace {

void PutU16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t GetU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

} // namespace

std::string ProtectedPictureHeader::SourceExtension() const {
    std::string text;
    // Bounded by the array because a four-letter extension such as "JPEG" has no zero byte to stop
    // at.
    for (char c : sourceExtension) {
        if (c == '\0')
            break;
        text.push_back(c);
    }
    return text;
}

std::array<std::uint8_t, ProtectedPictureHeader::kSize> ProtectedPictureHeader::Serialize() const {
    // Zero-filled first, which also sets byte 3, the gap between magic and extension.
    std::array<std::uint8_t, kSize> bytes{};
    std::copy(magic.begin(), magic.end(), bytes.begin());
    std::copy(sourceExtension.begin(), sourceExtension.end(), bytes.begin() + 4);
    PutU16(&bytes[8], format);
    PutU16(&bytes[10], flags);
    PutU16(&bytes[12], passwordCheck);
    return bytes;
}

ProtectedPictureHeader ProtectedPictureHeader::Parse(const std::uint8_t* bytes, std::size_t size) {
    std::array<std::uint8_t, kSize> full{};
    // Padding to full size keeps the fixed offsets in range for short input: from 10 bytes the
    // format is read and the flags become 0.
    std::copy_n(bytes, std::min(size, kSize), full.begin());
    ProtectedPictureHeader header;
    std::copy_n(full.begin(), 3, header.magic.begin());
    std::copy_n(full.begin() + 4, 4, header.sourceExtension.begin());
    header.format = GetU16(&full[8]);
    header.flags = GetU16(&full[10]);
    header.passwordCheck = GetU16(&full[12]);
    return header;
}

} // namespace picture
