/*
 * Integer scaling and size limits for pictures, done in 64 bits or by division so that sizes taken
 * from file headers cannot overflow.
 */
#include "picture/core/PictureGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace picture {

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t divisor = c;
    // Works on magnitudes and restores the sign last, so halves round away from zero both ways: -5
    // * 1 / 2 becomes (5 + 1) / 2 = 3, then -3.
    const bool negative = (product < 0) != (divisor < 0);
    const std::int64_t p = product < 0 ? -product : product;
    const std::int64_t d = divisor < 0 ? -divisor : divisor;
    std::int64_t result = (p + d / 2) / d;
    if (negative)
        result = -result;
    // A result that does not fit an int also answers -1, so callers that need a size must refuse
    // values below 1.
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(result);
}

bool IsAllowedPictureSize(std::int64_t width, std::int64_t height) {
    // Dividing the limit avoids multiplying two large sizes. At a height of 16384 the widest
    // picture allowed is 268435456 / 16384 = 16384.
    return width >= 1 && height >= 1 && width <= kMaxPicturePixels / height;
}

PixelSize DecodeSizeFor(PixelSize full, PixelSize hint) {
    if (full.isEmpty() || hint.isEmpty())
        return full;
    if (full.width <= hint.width && full.height <= hint.height)
        return full;
    // The tighter side decides: 4000 x 3000 within 200 x 200 takes 0.05, not 0.067, and gives 200
    // x 150.
    const double scale = std::min(static_cast<double>(hint.width) / full.width,
                                  static_cast<double>(hint.height) / full.height);
    PixelSize size;
    // A very thin picture would round to nothing: 10000 x 10 within 100 x 100 has a height of 0.1,
    // raised to 1.
    size.width = std::max(1, static_cast<int>(std::lround(full.width * scale)));
    size.height = std::max(1, static_cast<int>(std::lround(full.height * scale)));
    size.width = std::min(size.width, hint.width);
    size.height = std::min(size.height, hint.height);
    return size;
}

} // namespace picture
