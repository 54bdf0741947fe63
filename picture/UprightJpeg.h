#pragma once
// JPEGs decoded through libjpeg at the smallest DCT scale that covers the
// size they are drawn at, shrunk once with smooth filtering and turned
// upright: the way both the show window and the thumbnails take photos.

#include <QImage>
#include <QTransform>

#include <cstddef>
#include <cstdint>

namespace picture {

/// The transform that makes a picture stored with EXIF `orientation` (1 to
/// 8) upright (x' = m11 x + m21 y, y' = m12 x + m22 y).
QTransform UprightTransform(int orientation);

/// `stored` (as the file stores it) shrunk smoothly and turned upright into
/// `upright`; never shares pixels with `stored`.
QImage UprightAt(const QImage& stored, int orientation, QSize upright);

/// The complete JPEG `bytes` at exactly `upright` pixels, upright. `fine`
/// takes libjpeg's exact transform and smooth chroma (the show window);
/// without it the fast ones, which a thumbnail cannot tell apart. Null when
/// the decoder refuses the bytes (damaged, cut off, an unusual layout).
QImage DecodeJpegUpright(const std::uint8_t* bytes, std::size_t count, int orientation,
                         QSize upright, bool fine);

} // namespace picture
