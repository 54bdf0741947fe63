#pragma once
// JPEGs decoded straight through libjpeg at the smallest DCT scale that still
// covers a thumbnail. A 24-megapixel photo shrinks eightfold inside the
// decoder; the fast integer transform and plain upsampling lose nothing that
// survives the final reduction to a thumbnail. No Qt: the caller wraps the
// pixels.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace picture {

struct ScaledJpeg {
    int width = 0; ///< decoded size, as stored (no EXIF orientation applied)
    int height = 0;
    int storedWidth = 0; ///< the frame's own size
    int storedHeight = 0;
    /// Top row first, one opaque 0xFFRRGGBB value per pixel.
    std::vector<std::uint32_t> rgb;
};

/// How carefully libjpeg works: `Fast` (the integer transform, plain chroma
/// upsampling) for thumbnails, `Fine` (the exact transform, smooth chroma)
/// for pictures drawn large.
enum class JpegDetail { Fast, Fine };

/// The libjpeg scale n/8 (n from 1 to 8) whose output is the smallest with a
/// long side of at least `minLongSide`, or of the whole picture when that is
/// smaller. Sizes as libjpeg rounds them: up.
int JpegScaleEighths(int storedWidth, int storedHeight, int minLongSide);

/// Decodes a complete JPEG (start to end marker) scaled so that its long side
/// is at least `minLongSide`. Nothing for damaged or cut-off bytes, colour
/// layouts other than grey, YCbCr/RGB and CMYK/YCCK, or a frame beyond
/// kMaxPicturePixels (checked before any pixel memory is taken).
std::optional<ScaledJpeg> DecodeScaledJpeg(const std::uint8_t* bytes, std::size_t count,
                                           int minLongSide, JpegDetail detail = JpegDetail::Fast);

} // namespace picture
