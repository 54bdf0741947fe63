// The show view on a real X server: thumbnails of a folder of real picture
// files, read back from the screen, and a selection made with the mouse.

#include "ViewFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdlib>

#include "tests/support/XWindows.h"

namespace {

// On the X server, not offscreen: the fixture's application is made after this.
const bool kOnX = [] { return ::setenv("QT_QPA_PLATFORM", "xcb", 1) == 0; }();

} // namespace

namespace authoring {
namespace {

using namespace views_test;

class ThumbnailScreenTest : public ViewTest {
protected:
    QImage ScreenShot() {
        QCoreApplication::processEvents();
        const QPoint origin = view->viewport()->mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, origin.x(), origin.y(), view->viewport()->width(),
                         view->viewport()->height())
            .toImage();
    }
};

TEST_F(ThumbnailScreenTest, FolderThumbnailsOnScreen) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    ASSERT_TRUE(kOnX);
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    view->move(40, 40);
    ShowAt(400, 300);
    dir.MakeFolder("pics");
    struct Picture {
        const char* name;
        QColor colour;
        QSize size;
    };
    const Picture pictures[] = {{"a_red.jpg", Qt::red, {300, 200}},
                                {"b_blue.dib", Qt::blue, {200, 400}},
                                {"c_green_with_a_long_name.bmp", Qt::green, {50, 40}}};
    for (const Picture& p : pictures) {
        const char* format = QString::fromLatin1(p.name).endsWith(".jpg") ? "JPEG" : "BMP";
        WriteSolid(dir / "pics/" + p.name, p.size.width(), p.size.height(), p.colour, format);
    }
    // A camera-like photo whose thumbnail comes from its EXIF preview, turned
    // upright by its orientation (a quarter turn clockwise).
    const QImage stored = Quarters(600, 400);
    WriteBytes(dir / "pics/d_photo.jpg",
               WithSegment(JpegBytes(stored),
                           ExifSegment(6, JpegBytes(stored.scaled(150, 100, Qt::IgnoreAspectRatio,
                                                                  Qt::SmoothTransformation)))));
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    ASSERT_EQ(view->thumbnails().count(), 4);

    // 400 pixels hold three cells a row: (1,1), (92,1), (183,1), then (1,106).
    const QColor grey(196, 196, 196);
    QImage shot;
    ASSERT_TRUE(testing_support::WaitUntil([&] {
        shot = ScreenShot();
        return ColourNear(shot, 1 + 3, 106 + 3, grey, 0);
    }));
    const QPoint cells[] = {{1, 1}, {92, 1}, {183, 1}, {1, 106}};
    for (const QPoint& c : cells) {
        EXPECT_TRUE(ColourNear(shot, c.x() + 2, c.y() + 1, grey, 0)) << c.x() << "," << c.y();
        EXPECT_TRUE(ColourNear(shot, c.x() + 90, c.y() + 50, Qt::white, 0));
    }
    // 300 x 200 -> 88 x 58 centred: rows 17 to 74 of the box.
    EXPECT_TRUE(ColourNear(shot, 1 + 45, 1 + 2 + 44, Qt::red));
    EXPECT_TRUE(ColourNear(shot, 1 + 45, 1 + 2 + 10, grey, 0)) << "above the landscape bitmap";
    // 200 x 400 -> 44 x 88: columns 22 to 65 of the box.
    EXPECT_TRUE(ColourNear(shot, 92 + 1 + 44, 1 + 2 + 80, Qt::blue));
    EXPECT_TRUE(ColourNear(shot, 92 + 1 + 10, 1 + 2 + 44, grey, 0))
        << "left of the portrait bitmap";
    // 50 x 40 keeps its size: columns 19 to 68, rows 24 to 63.
    EXPECT_TRUE(ColourNear(shot, 183 + 1 + 20, 1 + 2 + 25, Qt::green));
    EXPECT_TRUE(ColourNear(shot, 183 + 1 + 15, 1 + 2 + 25, grey, 0));
    // The photo upright: 58 x 88, its stored top-left quarter (red) now top right.
    EXPECT_TRUE(ColourNear(shot, 1 + 1 + 15 + 43, 106 + 2 + 10, Qt::red));
    EXPECT_TRUE(ColourNear(shot, 1 + 1 + 15 + 14, 106 + 2 + 10, Qt::blue));
    EXPECT_TRUE(ColourNear(shot, 1 + 1 + 15 + 43, 106 + 2 + 78, Qt::green));
    // Names under the cells: dark pixels in the name row of every cell.
    for (const QPoint& c : cells) {
        bool dark = false;
        for (int y = c.y() + 90; y < c.y() + 104; ++y)
            for (int x = c.x(); x < c.x() + 90; ++x)
                dark = dark || qGray(shot.pixel(x, y)) < 100;
        EXPECT_TRUE(dark) << "name under " << c.x() << "," << c.y();
    }
    // The long name loses its middle: what is left nearly fills the cell's
    // width, centred, and stays inside it.
    int nameLeft = 1000;
    int nameRight = -1;
    for (int y = 1 + 90; y < 1 + 104; ++y)
        for (int x = 183; x < 183 + 90; ++x)
            if (qGray(shot.pixel(x, y)) < 100) {
                nameLeft = std::min(nameLeft, x - 183);
                nameRight = std::max(nameRight, x - 183);
            }
    EXPECT_GE(nameLeft, 1);
    EXPECT_LE(nameRight, 89);
    EXPECT_GE(nameRight - nameLeft, 70) << "the cut name uses the width it has";
    EXPECT_NEAR(nameLeft, 89 - nameRight, 2) << "centred";

    // A click on the window selects the second cell. (xdotool cannot move
    // the pointer of this Xvfb: its XTest motion leaves the pointer where it is.)
    QTest::mouseClick(view->window()->windowHandle(), Qt::LeftButton, {},
                      view->viewport()->mapTo(view->window(), QPoint(92 + 45, 1 + 95)));
    ASSERT_TRUE(testing_support::WaitUntil(
        [&] { return ColourNear(ScreenShot(), 92 + 2, 1 + 1, QColor(255, 255, 0), 0); }));
    EXPECT_EQ(view->thumbnails().SelectedIndex(), 1);
    shot = ScreenShot();
    shot.save(QString::fromStdString(dir / "shot.png"));
    if (const char* keep = std::getenv("GLIMM_KEEP_SCREENSHOT"))
        shot.save(QString::fromLatin1(keep));
}

// The grid from the keyboard, keys pressed through the X server: arrows move
// the selection, Home and End jump, Enter plays the selected picture.
TEST_F(ThumbnailScreenTest, KeysWorkTheGrid) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY"));
    ASSERT_TRUE(kOnX);
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    view->move(40, 40);
    ShowAt(400, 300);
    const auto pictures = MakePictures("pics", 7);
    StartFolder(dir / "pics");
    ASSERT_TRUE(WaitFinished());
    // The X server gives the window the keyboard, as a window manager would
    // on a click; the view takes the focus within it.
    testing_support::RunTool("xdotool", {"windowfocus", QString::number(view->window()->winId())});
    ASSERT_TRUE(testing_support::WaitUntil([&] { return view->hasFocus(); }));
    // 400 pixels hold three cells a row: 0 1 2 / 3 4 5 / 6.
    struct Step {
        const char* keys;
        int selected;
    };
    const Step steps[] = {{"Right", 0},     {"Right Right", 2}, {"Down", 5}, {"Down", 5},
                          {"Left Down", 6}, {"Home", 0},        {"End", 6},  {"Up Up", 0}};
    for (const Step& step : steps) {
        QStringList arguments{"key", "--delay", "30"};
        arguments += QString::fromLatin1(step.keys).split(' ');
        ASSERT_EQ(testing_support::RunTool("xdotool", arguments), 0);
        EXPECT_TRUE(testing_support::WaitUntil([&] {
            return view->thumbnails().SelectedIndex() == step.selected;
        })) << step.keys
            << " gave " << view->thumbnails().SelectedIndex();
    }
    // The selected cell is drawn yellow on the screen.
    EXPECT_TRUE(testing_support::WaitUntil(
        [&] { return ColourNear(ScreenShot(), 1 + 2, 1 + 1, QColor(255, 255, 0), 0); }));
    ASSERT_EQ(testing_support::RunTool("xdotool", {"key", "Right", "Return"}), 0);
    ASSERT_TRUE(testing_support::WaitUntil([&] { return !played.empty(); }));
    EXPECT_EQ(played.front().settings.imageInfo, pictures[1]);
    EXPECT_EQ(played.front().settings.fullScreen, 1);
}

} // namespace
} // namespace authoring
