#include "picture/core/GifCheck.h"

#include <cstring>

namespace picture {
namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kScreenDescriptorSize = 7;
constexpr std::size_t kImageDescriptorSize = 9; // after its introducer
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;

/// Bytes of the colour table a packed field announces, or 0.
std::size_t ColourTableSize(std::uint8_t packed) {
    return (packed & 0x80) ? 3u * (2u << (packed & 0x07)) : 0;
}

/// Skips data sub-blocks up to and including their empty terminator; false
/// when one runs past the end.
bool SkipSubBlocks(const std::uint8_t* bytes, std::size_t size, std::size_t& pos) {
    while (pos < size) {
        const std::size_t length = bytes[pos++];
        if (length == 0)
            return true;
        if (length > size - pos)
            return false;
        pos += length;
    }
    return false;
}

} // namespace

bool IsCompleteGif(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size < kHeaderSize + kScreenDescriptorSize ||
        (std::memcmp(bytes, "GIF87a", kHeaderSize) != 0 &&
         std::memcmp(bytes, "GIF89a", kHeaderSize) != 0))
        return false;
    std::size_t pos = kHeaderSize + kScreenDescriptorSize;
    const std::size_t globalTable = ColourTableSize(bytes[kHeaderSize + 4]);
    if (globalTable > size - pos)
        return false;
    pos += globalTable;
    bool image = false;
    while (pos < size) {
        const std::uint8_t introducer = bytes[pos++];
        if (introducer == kExtension) {
            if (pos >= size)
                return false;
            ++pos; // the label
            if (!SkipSubBlocks(bytes, size, pos))
                return false;
        } else if (introducer == kImage) {
            if (kImageDescriptorSize + 1 > size - pos)
                return false;
            const std::size_t localTable = ColourTableSize(bytes[pos + kImageDescriptorSize - 1]);
            pos += kImageDescriptorSize;
            if (localTable + 1 > size - pos)
                return false;
            pos += localTable + 1; // the table, then the code size
            if (!SkipSubBlocks(bytes, size, pos))
                return false;
            image = true;
        } else {
            // The trailer, or bytes that are no block: readers stop here.
            return image;
        }
    }
    return image;
}

} // namespace picture
