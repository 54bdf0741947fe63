#include "picture/core/PictureFormat.h"

#include "picture/core/BmpDecoder.h"
#include "picture/core/MetafileHeader.h"

#include <cstring>

namespace picture {

PictureFormat SniffPictureFormat(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size < 4)
        return PictureFormat::Unknown;
    auto startsWith = [&](const char* magic, std::size_t length) {
        return size >= length && std::memcmp(bytes, magic, length) == 0;
    };
    if (bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return PictureFormat::Jpeg;
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6))
        return PictureFormat::Gif;
    if (startsWith("BM", 2) && size >= 26)
        return PictureFormat::Bmp;
    if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0 && size >= 6)
        return PictureFormat::Ico;
    if (const auto header = ReadMetafileHeader(bytes, size))
        return header->kind == MetafileKind::Wmf ? PictureFormat::Wmf : PictureFormat::Emf;
    if (IsHeaderlessDib(bytes, size))
        return PictureFormat::Dib;
    return PictureFormat::Unknown;
}

} // namespace picture
