#pragma once
// Sizes of pictures: the HIMETRIC frame of metafiles in screen pixels, and how
// large a picture needs to be decoded for the largest size it will be drawn at.

#include <cstdint>

namespace picture {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

/// The most pixels a picture may claim. Anything larger is refused before
/// memory is taken for it: a damaged or hostile header must not exhaust memory.
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 28;

/// The largest picture file read into memory: far beyond any photo, yet a
/// huge or sparse file named like a picture cannot take all memory.
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{512} << 20;

/// a * b / c in 64 bits, rounded to the nearest integer (halves away from
/// zero); -1 when c is 0, as the Windows helper of that name answers.
int MulDiv(int a, int b, int c);

/// Whether EXIF orientation `orientation` (5 to 8) turns the picture a
/// quarter, swapping its sides.
inline constexpr bool OrientationSwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

/// HIMETRIC (0.01 mm) to pixels at `dotsPerInch`.
inline int HimetricToPixels(int himetric, int dotsPerInch) {
    return MulDiv(himetric, dotsPerInch, 2540);
}

/// True when a picture of this size may be decoded at all.
bool IsAllowedPictureSize(std::int64_t width, std::int64_t height);

/// The size to decode a picture of `full` pixels at, when it will be drawn no
/// larger than `hint`: `full` shrunk keeping its aspect until it fits, never
/// enlarged, at least 1 x 1. An empty hint means the full size.
PixelSize DecodeSizeFor(PixelSize full, PixelSize hint);

} // namespace picture
