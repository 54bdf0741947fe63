/*
 * Recognises placeable WMF and EMF files from their first bytes and works out the picture frame in
 * HIMETRIC units. ReadMetafileHeader tries the WMF reader, then the EMF reader, and each returns
 * nothing as soon as a size, signature or frame test fails. Both first compare `size` with the
 * smallest header they accept, since the fixed offsets they read are only in range after that.
 */
#include "picture/core/MetafileHeader.h"

#include "picture/core/PictureGeometry.h"

#include <cstdlib>

namespace picture {
namespace {

// Assembled byte by byte, so the result depends neither on the machine's byte order nor on
// alignment: 0x34 0x12 gives 0x1234.
std::uint16_t U16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}
std::int16_t S16(const std::uint8_t* at) {
    return static_cast<std::int16_t>(U16(at));
}
std::uint32_t U32(const std::uint8_t* at) {
    // Widened before shifting: a top byte of 0x80 or more shifted as an int would reach the sign
    // bit.
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
std::int32_t S32(const std::uint8_t* at) {
    return static_cast<std::int32_t>(U32(at));
}

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kWmfHeaderSize = 18;
constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr std::size_t kEmfHeaderMinimum = 88;

std::optional<MetafileHeader> ReadPlaceableWmf(const std::uint8_t* bytes, std::size_t size) {
    if (size < kPlaceableSize + kWmfHeaderSize || U32(bytes) != kPlaceableKey)
        return std::nullopt;
    // Corners are signed 16-bit, so their difference is at most 65535 and cannot overflow an int.
    const int left = S16(bytes + 6);
    const int top = S16(bytes + 8);
    const int right = S16(bytes + 10);
    const int bottom = S16(bytes + 12);
    const int unitsPerInch = U16(bytes + 14);
    // The header checksum is not tested: writers get it wrong and the file
    // still draws.
    if (unitsPerInch == 0)
        return std::nullopt;
    const std::uint8_t* wmf = bytes + kPlaceableSize;
    const std::uint16_t type = U16(wmf);
    const std::uint16_t headerWords = U16(wmf + 2);
    if ((type != 1 && type != 2) || headerWords != 9)
        return std::nullopt;
    MetafileHeader header;
    header.kind = MetafileKind::Wmf;
    // The absolute value accepts frames with swapped corners. A width of 2000 units at 1000 per
    // inch gives 2000 * 2540 / 1000 = 5080.
    header.himetricWidth = MulDiv(std::abs(right - left), 2540, unitsPerInch);
    header.himetricHeight = MulDiv(std::abs(bottom - top), 2540, unitsPerInch);
    // Rounding can bring a tiny frame to zero: 1 unit at 10000 per inch is 0.254, which becomes 0
    // and is refused.
    if (header.himetricWidth <= 0 || header.himetricHeight <= 0)
        return std::nullopt;
    return header;
}

std::optional<MetafileHeader> ReadEmf(const std::uint8_t* bytes, std::size_t size) {
    if (size < kEmfHeaderMinimum || U32(bytes) != 1)
        return std::nullopt;
    const std::uint32_t recordSize = U32(bytes + 4);
    if (recordSize < kEmfHeaderMinimum || recordSize > size || U32(bytes + 40) != kEmfSignature)
        return std::nullopt;
    // Held in 64 bits because the difference of two 32-bit corners may not fit in 32: from
    // -2147483648 to 2147483647 is 4294967295, which the limit below refuses before the cast to
    // int.
    const std::int64_t left = S32(bytes + 24);
    const std::int64_t top = S32(bytes + 28);
    const std::int64_t right = S32(bytes + 32);
    const std::int64_t bottom = S32(bytes + 36);
    const std::int64_t width = right >= left ? right - left : left - right;
    const std::int64_t height = bottom >= top ? bottom - top : top - bottom;
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return std::nullopt;
    MetafileHeader header;
    header.kind = MetafileKind::Emf;
    header.himetricWidth = static_cast<int>(width);
    header.himetricHeight = static_cast<int>(height);
    return header;
}

} // namespace

std::optional<MetafileHeader> ReadMetafileHeader(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes)
        return std::nullopt;
    // The order is free: the two readers demand different values in the first four bytes, so no
    // file passes both.
    if (auto wmf = ReadPlaceableWmf(bytes, size))
        return wmf;
    return ReadEmf(bytes, size);
}

} // namespace picture
