#pragma once
// Shared pieces of the picture tests: fixture paths, colour checks and a
// QGuiApplication for the whole test program.

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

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

} // namespace picture_test
