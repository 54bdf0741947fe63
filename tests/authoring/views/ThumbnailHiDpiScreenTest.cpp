// Thumbnails on a screen of pixel ratio 2 (QT_SCALE_FACTOR=2 on a real X
// server): made at 176 device pixels and drawn at that ratio, so detail one
// device pixel wide survives on the screen.

#include "ViewFixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>

namespace {

// Before the application reads it.
// On the X server, not offscreen: the fixture's application is made after this.
const bool kScaled = [] {
    return ::setenv("QT_SCALE_FACTOR", "2", 1) == 0 && ::setenv("QT_QPA_PLATFORM", "xcb", 1) == 0;
}();

} // namespace

namespace authoring {
namespace {

using namespace views_test;

/// Columns one pixel wide, black and white.
QImage Stripes(int size) {
    QImage image(size, size, QImage::Format_RGB32);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y)
            image.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

using HiDpiScreenTest = ViewTest;

TEST_F(HiDpiScreenTest, ThumbnailsAreSharpAtScaleTwo) {
    ASSERT_TRUE(kScaled);
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    view->move(20, 20);
    ShowAt(300, 200);
    ASSERT_DOUBLE_EQ(view->viewport()->devicePixelRatioF(), 2.0);
    dir.MakeFolder("pics");
    Stripes(176).save(QString::fromStdString(dir / "pics/stripes.bmp"), "BMP");
    WriteSolid(dir / "pics/wide_red.bmp", 600, 300, Qt::red);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    ASSERT_EQ(view->thumbnails().count(), 2);
    const Thumbnail& stripes = view->thumbnails().At(0);
    EXPECT_EQ(stripes.bitmap.size(), QSize(176, 176)) << "made at 88 x 2 device pixels";
    EXPECT_EQ(stripes.width, 88) << "laid out at 88 logical pixels";
    EXPECT_EQ(view->thumbnails().At(1).bitmap.size(), QSize(176, 88));

    // The screen in device pixels. Without a window manager the window's
    // place is the X server's business: the grid is found by its first grey
    // cell, whose top left is device pixel (2, 2) of the viewport.
    QImage screen;
    QPoint origin;
    const auto grab = [&] {
        QCoreApplication::processEvents();
        screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        for (int y = 0; y < screen.height() / 2; ++y)
            for (int x = 0; x < screen.width() / 2; ++x)
                if (screen.pixel(x, y) == qRgb(196, 196, 196) &&
                    screen.pixel(x + 1, y + 1) == qRgb(196, 196, 196)) {
                    origin = QPoint(x - 2, y - 2);
                    return static_cast<bool>(ColourNear(screen, origin.x() + 2 * 92 + 4,
                                                        origin.y() + 4, QColor(196, 196, 196), 0));
                }
        return false;
    };
    ASSERT_TRUE(testing_support::WaitUntil(grab));
    // The stripes' box starts at logical (2, 3): device (4, 6), 176 wide.
    int contrasts = 0;
    const int y = origin.y() + 6 + 88;
    for (int x = origin.x() + 4; x < origin.x() + 4 + 175; ++x)
        contrasts += std::abs(qGray(screen.pixel(x, y)) - qGray(screen.pixel(x + 1, y))) > 160;
    EXPECT_GT(contrasts, 150) << "one-pixel stripes still apart on the screen";
    // The red picture fills 176 x 88 device pixels centred in the second cell.
    const int left = origin.x() + 2 * (92 + 1);
    const int top = origin.y() + 2 * (1 + 2 + 22);
    EXPECT_TRUE(ColourNear(screen, left + 1, top + 1, Qt::red));
    EXPECT_TRUE(ColourNear(screen, left + 174, top + 86, Qt::red));
    EXPECT_TRUE(ColourNear(screen, left + 1, top - 2, QColor(196, 196, 196), 0));
    screen.copy(origin.x(), origin.y(), 600, 400).save(QString::fromStdString(dir / "shot.png"));
    if (const char* keep = std::getenv("GLIMM_KEEP_SCREENSHOT"))
        screen.copy(origin.x(), origin.y(), 600, 400).save(QString::fromLatin1(keep));
}

} // namespace
} // namespace authoring
