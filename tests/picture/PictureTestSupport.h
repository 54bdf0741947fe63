#pragma once
// Shared pieces of the picture tests: fixture paths, colour checks and a
// QGuiApplication for the whole test program.

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace picture_test {

inline std::string Fixture(const std::string& name) {
    return std::string(GLIMM_TEST_DATA_DIR) + "/pictures/" + name;
}

/// True when the pixel is near `expected` (JPEG and scaling blur colours a little).
inline ::testing::AssertionResult ColourNear(const QImage& image, int x, int y, QColor expected,
                                             int tolerance = 40) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return ::testing::AssertionFailure()
               << "(" << x << "," << y << ") outside " << image.width() << "x" << image.height();
    const QColor got = image.pixelColor(x, y);
    const int diff = std::abs(got.red() - expected.red()) +
                     std::abs(got.green() - expected.green()) +
                     std::abs(got.blue() - expected.blue());
    if (diff <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << "," << y << ") is " << got.name().toStdString() << ", expected "
           << expected.name().toStdString();
}

std::string ReadBytes(const std::string& path);

/// Four coloured quarters (red, green / blue, yellow), so that any turn,
/// mirror or swapped channel shows.
inline QImage Quarters(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, Qt::red);
    p.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    p.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    p.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    p.end();
    return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

/// The bytes of `image` as a JPEG file.
inline std::vector<std::uint8_t> JpegBytes(const QImage& image, int quality = 95,
                                           bool progressive = false) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

} // namespace picture_test
