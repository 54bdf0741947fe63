/*
 * Computes photo-like pixels from sine waves plus pseudo-random grain and writes them as JPEG.
 * Everything derives from the size and the seed, so repeated runs get the same picture.
 */
#include "SyntheticPhoto.h"

#include <QImageWriter>

#include <cmath>
#include <cstdint>
#include <vector>

namespace bench {

QImage SyntheticPhoto(int width, int height, unsigned seed) {
    QImage image(width, height, QImage::Format_RGB32);
    // A null image means a bad size or failed allocation; it is passed on for WriteSyntheticJpeg
    // to test.
    if (image.isNull())
        return image;
    // These count half waves across the picture: seed 7 gives 6 + 2 = 8 horizontally and 4 + 1 = 5
    // vertically.
    const double fx = 6.0 + seed % 5;
    const double fy = 4.0 + seed % 3;
    // A few soft shapes per picture, like subjects against a background.
    std::vector<double> column(static_cast<std::size_t>(width));
    // Computing the sines once per column takes 6000 calls instead of 24 million for a 6000 x 4000
    // picture.
    for (int x = 0; x < width; ++x)
        column[static_cast<std::size_t>(x)] = std::sin(x * fx / width * 3.14159 + seed);
    // The xorshift state runs on from row to row, so rows do not restart the same grain.
    std::uint32_t noise = 0x9E3779B9u ^ (seed * 2654435761u);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double sy = std::cos(y * fy / height * 3.14159 + seed * 0.7);
        for (int x = 0; x < width; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // The low five bits give 0 to 31, hence grain from -16 to 15.
            const int grain = static_cast<int>(noise & 31) - 16;
            const double base = column[static_cast<std::size_t>(x)] * sy;
            const int r = static_cast<int>(128 + 90 * base) + grain;
            const int g =
                static_cast<int>(110 + 70 * column[static_cast<std::size_t>(width - 1 - x)]) +
                grain;
            const int b = static_cast<int>(100 + 80 * sy) + grain / 2;
            // Red spans 22 to 233 with the present amplitudes; the bounds matter once those are
            // raised.
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    return image;
}

bool WriteSyntheticJpeg(const QString& path, int width, int height, unsigned seed) {
    const QImage image = SyntheticPhoto(width, height, seed);
    if (image.isNull())
        return false;
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(false);
    return writer.write(image);
}

} // namespace bench
