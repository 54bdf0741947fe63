/*
 * Tells a picture's format from its leading bytes. SniffPictureFormat compares fixed signatures
 * first; TIFF structures then go through IsCameraTiff to part camera files from plain ones, and
 * ISO media through SniffIsoMedia. Metafiles and bitmaps without a file header are left to their
 * own checks at the end. The first match wins, and it says how the data begins, not that the
 * picture is whole.
 */
#include "picture/core/PictureFormat.h"

#include "picture/core/BmpDecoder.h"
#include "picture/core/MetafileHeader.h"

#include <cstring>
#include <string_view>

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
    // This also turns down the sizes 0 and 1, which ISO media files use for a box that runs to the
    // end of the file and for a 64-bit size stored elsewhere.
    if (boxSize < 16)
        return PictureFormat::Unknown;
    // The box may be longer than the bytes at hand; only brands that lie wholly within both are
    // compared.
    const std::size_t end = boxSize < size ? boxSize : size;
    bool heif = false;
    // The first step is 8 because the minor version, not a brand, stands at 12. A box of 24 bytes
    // is read at 8, 16 and 20.
    for (std::size_t at = 8; at + 4 <= end; at += at == 8 ? 8 : 4) {
        const std::uint8_t* brand = bytes + at;
        if (Brand(brand, "avif") || Brand(brand, "avis"))
            return PictureFormat::Avif;
        if (Brand(brand, "crx "))
            return PictureFormat::CameraRaw; // Canon CR3
        // These brands are only remembered, as a later one may still decide otherwise: "mif1"
        // followed by "avif" gives Avif, "mif1" followed by "heic" gives Heic.
        for (const char* hevc :
             {"heic", "heix", "hevc", "hevx", "heim", "heis", "hevm", "hevs", "mif1", "msf1"})
            heif = heif || Brand(brand, hevc);
    }
    return heif ? PictureFormat::Heic : PictureFormat::Unknown;
}

/// A TIFF-structured file a camera wrote as its RAW (DNG, NEF, ARW, PEF, CR2):
/// a DNG version, or the maker name in the first directory. A TIFF taken for
/// one wrongly is still shown: without a preview it is decoded as a TIFF.
bool IsCameraTiff(const std::uint8_t* bytes, std::size_t size) {
    // Besides covering the header fields read below, this keeps `size - 2` and `size - 12` from
    // wrapping.
    if (size < 16)
        return false;
    if (bytes[8] == 'C' && bytes[9] == 'R')
        return true; // CR2 marks itself after the header
    // The caller lets in only "II" (little-endian) and "MM" (big-endian), so one letter settles
    // the byte order.
    const bool little = bytes[0] == 'I';
    auto u16 = [&](std::size_t at) -> unsigned {
        return little ? bytes[at] | (bytes[at + 1] << 8) : (bytes[at] << 8) | bytes[at + 1];
    };
    auto u32 = [&](std::size_t at) -> std::size_t {
        return little ? std::size_t{bytes[at]} | (std::size_t{bytes[at + 1]} << 8) |
                            (std::size_t{bytes[at + 2]} << 16) | (std::size_t{bytes[at + 3]} << 24)
                      : (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                            (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
    };
    const std::size_t ifd = u32(4);
    if (ifd > size - 2)
        return false;
    const unsigned entries = u16(ifd);
    // An entry takes 12 bytes, with its tag at 0, its count at 4 and its value at 8. The cap of
    // 256 bounds the work when the entry count is wrong.
    for (unsigned i = 0; i < entries && i < 256; ++i) {
        const std::size_t at = ifd + 2 + 12 * std::size_t{i};
        if (at > size - 12)
            return false;
        const unsigned tag = u16(at);
        if (tag == 0xC612)
            return true; // DNGVersion
        if (tag != 0x010F)
            continue;
        const std::size_t count = u32(at + 4);
        // A value of up to four bytes stands in the entry itself, a longer one at the offset
        // stored there: "NIKON CORPORATION" with its closing zero takes 18 bytes and is looked up
        // by offset.
        const std::size_t value = count <= 4 ? at + 8 : u32(at + 8);
        // A name outside the bytes at hand is passed over, not read, and the loop goes on because
        // a DNG version may still follow. Subtracting instead of adding keeps the test free of
        // overflow.
        if (count == 0 || value > size || count > size - value)
            continue;
        const std::string_view make(reinterpret_cast<const char*>(bytes + value), count);
        for (const char* maker : {"NIKON", "SONY", "PENTAX", "RICOH", "Canon", "OLYMPUS",
                                  "Panasonic", "LEICA", "SAMSUNG", "Hasselblad", "FUJIFILM"})
            if (make.substr(0, std::strlen(maker)) == maker)
                return true;
    }
    return false;
}

} // namespace

PictureFormat SniffPictureFormat(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size < 4)
        return PictureFormat::Unknown;
    // The length is given by hand because some signatures contain zero bytes, at which strlen
    // would stop.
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
    if (startsWith("FUJIFILMCCD-RAW", 15) || startsWith("IIRO", 4) || startsWith("IIRS", 4) ||
        startsWith("MMOR", 4) || startsWith("IIU\0", 4))
        return PictureFormat::CameraRaw; // RAF, ORF, RW2
    if (startsWith("II*\0", 4) || startsWith("MM\0*", 4))
        return IsCameraTiff(bytes, size) ? PictureFormat::CameraRaw : PictureFormat::Tiff;
    // A bare JPEG XL code stream, or one in its ISO media container.
    if (startsWith("\xff\x0a", 2) || startsWith("\0\0\0\x0cJXL \x0d\x0a\x87\x0a", 12))
        return PictureFormat::Jxl;
    if (const PictureFormat media = SniffIsoMedia(bytes, size); media != PictureFormat::Unknown)
        return media;
    if (const auto header = ReadMetafileHeader(bytes, size))
        return header->kind == MetafileKind::Wmf ? PictureFormat::Wmf : PictureFormat::Emf;
    // A bitmap without its file header has no signature to compare, so it is tried only when every
    // other format has been ruled out.
    if (IsHeaderlessDib(bytes, size))
        return PictureFormat::Dib;
    return PictureFormat::Unknown;
}

} // namespace picture

namespace picture {

const char* PictureFormatName(PictureFormat format) {
    // Without a default label compilers can warn about a format left out here. Unknown, and any
    // value outside the enum, reach the return at the end.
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
    case PictureFormat::CameraRaw:
        return "camera RAW";
    }
    return "unknown";
}

} // namespace picture
