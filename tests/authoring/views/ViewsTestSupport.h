#pragma once
// Pictures for the thumbnail tests, made on the spot.

#include "ExifFixture.h"
#include "tests/picture/PictureTestSupport.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace views_test {

/// Four coloured quarters, so that any turn or mirror shows.
inline QImage Quarters(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, Qt::red);
    p.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    p.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    p.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

inline Bytes JpegBytes(const QImage& image, int quality = 95) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return Bytes(data.begin(), data.end());
}

inline std::string WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
}

/// A solid picture file in `format` ("JPEG", "BMP", "GIF").
inline std::string WriteSolid(const std::string& path, int width, int height, QColor colour,
                              const char* format = "BMP") {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.save(QString::fromStdString(path), format);
    return path;
}

using picture_test::ColourNear;

} // namespace views_test
