#pragma once
// Bytes of a picture file to an upright raster no larger than it will be drawn.

#include "picture/core/PictureGeometry.h"
#include "picture/core/PictureRefusal.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace picture {

struct DecodeRequest {
    /// Largest size the picture will be drawn at; empty for the full size.
    PixelSize hint;
    /// Screen resolution for the frame of metafiles.
    int dotsPerInchX = 96;
    int dotsPerInchY = 96;
};

struct DecodedPicture {
    /// Upright (EXIF orientation applied), at most as large as the hint asks.
    QImage image;
    /// The picture's own size in pixels, upright: what layout works with.
    PixelSize full;
    /// Why there is no image.
    PictureRefusal refusal = PictureRefusal::None;
    /// The refusal in more words where a decoder gave them ("a HEIC file that
    /// could not be decoded: ..."); empty otherwise.
    std::string detail;
    bool ok() const { return !image.isNull(); }
};

/// Decodes JPEG, GIF, BMP/DIB, ICO, WMF, EMF, PNG, WebP (its first frame),
/// TIFF (its first page), HEIC/HEIF, AVIF, JPEG XL and camera RAW (the
/// preview the camera stored, turned by the RAW's orientation). A failure (unknown
/// or damaged bytes, a size beyond kMaxPicturePixels) gives a null image and
/// takes no memory for the claimed size.
DecodedPicture DecodePicture(const std::uint8_t* bytes, std::size_t count,
                             const DecodeRequest& request);

/// The size DecodePicture would find (as stored, before EXIF orientation;
/// HEIF, AVIF and JPEG XL upright, as their decoders turn them themselves),
/// from the header alone; nothing when DecodePicture would refuse the picture
/// at its header: unknown bytes, a size beyond kMaxPicturePixels.
std::optional<PixelSize> ReadPictureSize(const std::uint8_t* bytes, std::size_t count,
                                         const DecodeRequest& request);

/// The screen's logical resolution, 96 x 96 without a screen.
void ScreenDotsPerInch(int& x, int& y);

} // namespace picture
