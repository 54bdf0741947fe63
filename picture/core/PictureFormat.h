#pragma once
// Pictures are recognised by their first bytes, never by their name: protected
// files and built-in pictures have no telling extension, and a .dib file is a
// BMP inside.

#include <cstddef>
#include <cstdint>

namespace picture {

/// Dib: a bitmap without its file header (a BMP file starts with "BM").
/// Heic: an ISO media file of HEVC pictures (HEIF); Avif: one of AV1 pictures.
/// CameraRaw: a camera's RAW file (CR2, CR3, NEF, ARW, DNG, ORF, RW2, RAF,
/// PEF), shown by the JPEG preview the camera stored in it.
enum class PictureFormat {
    Unknown,
    Jpeg,
    Gif,
    Bmp,
    Dib,
    Ico,
    Wmf,
    Emf,
    Png,
    Webp,
    Tiff,
    Heic,
    Avif,
    Jxl,
    CameraRaw
};

/// The format the bytes start like; Unknown for anything the suite does not show.
PictureFormat SniffPictureFormat(const std::uint8_t* bytes, std::size_t size);

/// The format's name as people know it ("HEIC", "JPEG XL"), for messages.
const char* PictureFormatName(PictureFormat format);

} // namespace picture
