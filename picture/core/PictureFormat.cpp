#include "picture/core/PictureFormat.h"

#include "picture/core/BmpDecoder.h"
#include "picture/core/MetafileHeader.h"

#include <cstring>

namespace picture {
namespace {

bool Brand(const std::uint8_t* at, const char* brand) {
    return std::memcmp(at, brand, 4) == 0;
}

/// The format of an ISO media file from its "ftyp" box: the major brand, then
/// the compatible ones (some encoders write "mif1" first and "avif" after).
PictureFormat SniffIsoMedia(const std::uint8_t* bytes, std::size_t size) {
    if (size < 16 || std::memcmp(bytes + 4, "ftyp", 4) != 0)
        return PictureFormat::Unknown;
    const std::size_t boxSize = (std::size_t{bytes[0]} << 24) | (std::size_t{bytes[1]} << 16) |
                                (std::size_t{bytes[2]} << 8) | bytes[3];
    if (boxSize < 16)
        return PictureFormat::Unknown;
    const std::size_t end = boxSize < size ? boxSize : size;
    bool heif = false;
    for (std::size_t at = 8; at + 4 <= end; at += at == 8 ? 8 : 4) {
        const std::uint8_t* brand = bytes + at;
        if (Brand(brand, "avif") || Brand(brand, "avis"))
            return PictureFormat::Avif;
        for (const char* hevc :
             {"heic", "heix", "hevc", "hevx", "heim", "heis", "hevm", "hevs", "mif1", "msf1"})
            heif = heif || Brand(brand, hevc);
    }
    return heif ? PictureFormat::Heic : PictureFormat::Unknown;
}

} // namespace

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
    if (startsWith("\x89PNG\r\n\x1a\n", 8))
        return PictureFormat::Png;
    if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WEBP", 4) == 0)
        return PictureFormat::Webp;
    if (startsWith("II*\0", 4) || startsWith("MM\0*", 4))
        return PictureFormat::Tiff;
    // A bare JPEG XL code stream, or one in its ISO media container.
    if (startsWith("\xff\x0a", 2) || startsWith("\0\0\0\x0cJXL \x0d\x0a\x87\x0a", 12))
        return PictureFormat::Jxl;
    if (const PictureFormat media = SniffIsoMedia(bytes, size); media != PictureFormat::Unknown)
        return media;
    if (const auto header = ReadMetafileHeader(bytes, size))
        return header->kind == MetafileKind::Wmf ? PictureFormat::Wmf : PictureFormat::Emf;
    if (IsHeaderlessDib(bytes, size))
        return PictureFormat::Dib;
    return PictureFormat::Unknown;
}

} // namespace picture

namespace picture {

const char* PictureFormatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::Unknown:
        break;
    case PictureFormat::Jpeg:
        return "JPEG";
    case PictureFormat::Gif:
        return "GIF";
    case PictureFormat::Bmp:
        return "BMP";
    case PictureFormat::Dib:
        return "DIB";
    case PictureFormat::Ico:
        return "ICO";
    case PictureFormat::Wmf:
        return "WMF";
    case PictureFormat::Emf:
        return "EMF";
    case PictureFormat::Png:
        return "PNG";
    case PictureFormat::Webp:
        return "WebP";
    case PictureFormat::Tiff:
        return "TIFF";
    case PictureFormat::Heic:
        return "HEIC";
    case PictureFormat::Avif:
        return "AVIF";
    case PictureFormat::Jxl:
        return "JPEG XL";
    }
    return "unknown";
}

} // namespace picture
