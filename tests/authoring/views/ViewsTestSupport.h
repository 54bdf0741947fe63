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

using picture_test::JpegBytes;
using picture_test::Quarters;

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
