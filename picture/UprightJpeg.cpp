/*
 * Decodes a JPEG near the wanted size, then brings it to the exact size and turns it upright.
 * Scaling comes before turning, so sizes are converted to the stored orientation first.
 */
#include "picture/UprightJpeg.h"

#include "picture/core/PictureGeometry.h"
#include "picture/core/ScaledJpegDecoder.h"

#include <algorithm>

namespace picture {

// Turns and mirrors only, with no offset: orientation 6 sends (x, y) to (-y, x), and
// QImage::transformed moves the result back to the origin itself.
QTransform UprightTransform(int orientation) {
    switch (orientation) {
    case 2: // mirrored left to right
        return {-1, 0, 0, 1, 0, 0};
    case 3: // upside down
        return {-1, 0, 0, -1, 0, 0};
    case 4: // mirrored top to bottom
        return {1, 0, 0, -1, 0, 0};
    case 5: // mirrored along the main diagonal
        return {0, 1, 1, 0, 0, 0};
    case 6: // a quarter turn clockwise
        return {0, 1, -1, 0, 0, 0};
    case 7: // mirrored along the other diagonal
        return {0, -1, -1, 0, 0, 0};
    case 8: // a quarter turn counter-clockwise
        return {0, -1, 1, 0, 0, 0};
    default:
        return {};
    }
}

QImage UprightAt(const QImage& stored, int orientation, QSize upright) {
    // For a quarter turn the sides trade places: an upright 300 x 400 needs the stored picture at
    // 400 x 300.
    const QSize storedTarget = OrientationSwapsSides(orientation) ? upright.transposed() : upright;
    // An explicit copy, since plain assignment would go on sharing the caller's pixels when no
    // later step changes them.
    QImage image =
        stored.size() == storedTarget
            ? stored.copy()
            : stored.scaled(storedTarget, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (orientation > 1 && orientation <= 8)
        image = image.transformed(UprightTransform(orientation));
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage DecodeJpegUpright(const std::uint8_t* bytes, std::size_t count, int orientation,
                         QSize upright, bool fine) {
    if (upright.isEmpty())
        return {};
    // The longer side is the same before and after a quarter turn, so orientation does not matter
    // yet.
    const auto decoded = DecodeScaledJpeg(bytes, count, std::max(upright.width(), upright.height()),
                                          fine ? JpegDetail::Fine : JpegDetail::Fast);
    if (!decoded)
        return {};
    // Borrows the decoder's pixels; UprightAt copies.
    const QImage stored(reinterpret_cast<const uchar*>(decoded->rgb.data()), decoded->width,
                        decoded->height, decoded->width * 4, QImage::Format_RGB32);
    return UprightAt(stored, orientation, upright);
}

} // namespace picture
