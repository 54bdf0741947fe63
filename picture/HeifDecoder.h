#pragma once
// HEIC/HEIF and AVIF pictures through libheif (libde265 for HEVC, dav1d or
// libaom for AV1).

#include "picture/PictureDecoder.h"
#include "picture/core/PictureFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace picture {

/// The primary picture of a HEIF file (`format` Heic or Avif, as sniffed),
/// upright: libheif applies the file's own rotation and mirroring (irot,
/// imir), and an EXIF Orientation inside is not applied again. When the file's
/// embedded thumbnail covers the request's hint, the thumbnail is decoded.
DecodedPicture DecodeHeif(const std::uint8_t* bytes, std::size_t count, PictureFormat format,
                          const DecodeRequest& request);

/// The primary picture's upright size; nothing for bytes libheif cannot
/// read or a size beyond kMaxPicturePixels.
std::optional<PixelSize> HeifSize(const std::uint8_t* bytes, std::size_t count);

} // namespace picture
