#include "player/overlay/InfoWindowController.h"
#include "player/overlay/OverlayPainter.h"

#include "tests/support/QtTestApp.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using player::InfoWindowController;

namespace {

class Overlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::TestApp(); }
};

// The text colour is not passed in but follows from the background: dark (80, 80, 80) gives white,
// light (165, 181, 198) gives black. The two null arguments stand where the next test passes the
// rectangle to save and the posting function.
TEST_F(Overlay, WindowTakesDesignColourAndFittingTextColour) {
    QWidget show;
    std::vector<int> posted;
    for (const auto& [background, text] : std::vector<std::pair<QColor, QColor>>{
             {QColor(80, 80, 80), Qt::white}, {QColor(165, 181, 198), Qt::black}}) {
        player::InfoTextWindow window(&show, background, nullptr, nullptr, 105);
        EXPECT_EQ(window.TextColour(), text);
        window.SetTexts("a.jpg", "");
        EXPECT_EQ(window.DisplayedText(), "a.jpg") << "no info text shows the name";
        window.SetTexts("a.jpg", "line\nline 2");
        EXPECT_EQ(window.DisplayedText(), "line\nline 2");
    }
}

TEST_F(Overlay, ClosingByTheUserKeepsTheRectangleAndPostsOnce) {
    QWidget show;
    QRect saved;
    std::vector<int> posted;
    player::InfoTextWindow window(
        &show, QColor(192, 192, 192), &saved, [&](int c) { posted.push_back(c); }, 113);
    window.setGeometry(100, 120, 300, 90);
    window.show();
    QTest::keyClick(&window, Qt::Key_Escape);
    // Escape has already closed the window and posted 113; this second close must not post again.
    window.CloseByUser();
    EXPECT_EQ(posted, std::vector<int>{113});
    EXPECT_EQ(saved, window.geometry());
    EXPECT_FALSE(window.isVisible());
}

// The info window may hold the keyboard (clicked, or activated by the
// desktop on showing): Esc closes it, the show's other keys go to the show.
TEST_F(Overlay, KeysOtherThanEscapeGoToTheShow) {
    struct Show : QWidget {
        std::vector<int> keys;
        void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
    } show;
    std::vector<int> posted;
    player::InfoTextWindow window(
        &show, QColor(80, 80, 80), nullptr, [&](int c) { posted.push_back(c); }, 113);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Space, Qt::Key_I, Qt::Key_Return})
        QTest::keyClick(&window, static_cast<Qt::Key>(key));
    EXPECT_EQ(show.keys, (std::vector<int>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Space, Qt::Key_I,
                                           Qt::Key_Return}));
    EXPECT_TRUE(posted.empty());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(show.keys.size(), 5U) << "Esc stays with the info window";
    EXPECT_EQ(posted, std::vector<int>{113});
}

// Where no desktop moves or sizes the window (no window manager, offscreen),
// it follows the mouse itself; its outer 10 pixels are the sizing border.
TEST_F(Overlay, DragsItselfWhereTheDesktopDoesNot) {
    QWidget show;
    player::InfoTextWindow window(&show, QColor(80, 80, 80), nullptr, nullptr, 105);
    window.setGeometry(100, 120, 300, 90);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Read back after the window is exposed, since the desktop may have placed it elsewhere than
    // at (100, 120).
    const QPoint start = window.pos();
    // x = 5 lies within the 10 pixel border at the left, so the 30 pixel move that follows must
    // leave the position alone.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(5, 40));
    QTest::mouseMove(&window, QPoint(35, 60));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(35, 60));
    EXPECT_EQ(window.pos(), start) << "a press on the border does not drag";
    // x = 50, y = 40 is inside the border on all sides. Moving to (80, 60) shifts the window by
    // (80 - 50, 60 - 40) = (30, 20).
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(50, 40));
    QTest::mouseMove(&window, QPoint(80, 60));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(80, 60));
    EXPECT_EQ(window.pos(), start + QPoint(30, 20));
}

TEST_F(Overlay, ControllerOpensRefreshesAndRemembersThePlace) {
    // No file is made at these paths; only their last part is seen, as the title or as the text.
    const std::string a = "/show/a.jpg";
    const std::string b = "/show/b.jpg";
    QWidget show;
    show.setGeometry(0, 0, 800, 600);
    std::vector<int> posted;
    InfoWindowController::Settings settings;
    settings.infoWidth = 340;
    settings.infoHeight = 100;
    settings.background = QColor(80, 80, 80);
    InfoWindowController info(&show, settings, [&](int c) { posted.push_back(c); });

    info.Refresh("RESSOURCE:00243:GIF", "text");
    EXPECT_FALSE(info.IsOpen()) << "built-in pictures have no info";
    info.Refresh("", "text");
    EXPECT_FALSE(info.IsOpen());

    // The <BR> in the info text becomes a line break, and the title is the file name without its
    // folder.
    info.Toggle(a, "first<BR>second");
    ASSERT_TRUE(info.IsOpen());
    ASSERT_NE(info.Window(), nullptr);
    EXPECT_EQ(info.Window()->DisplayedText(), "first\nsecond");
    EXPECT_EQ(info.Window()->windowTitle(), "a.jpg");
    EXPECT_EQ(info.Window()->geometry().size(), QSize(340, 100));

    info.Refresh(b, "");
    EXPECT_EQ(info.Window()->DisplayedText(), "b.jpg") << "no info text: the name";

    info.Window()->move(250, 260);
    // Taken before the next Toggle, because closing makes Window() null.
    const QRect moved = info.Window()->geometry();
    info.Toggle(b, "");
    EXPECT_FALSE(info.IsOpen());
    EXPECT_EQ(info.Window(), nullptr);
    EXPECT_EQ(info.SavedRect(), moved);
    info.Toggle(b, "");
    ASSERT_TRUE(info.IsOpen());
    EXPECT_EQ(info.Window()->geometry(), moved) << "re-opened where the user left it";
}

TEST_F(Overlay, WideWindowIsCutAtTheDesktopEdge) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect desktop = screen->availableGeometry();
    QWidget show;
    show.setGeometry(desktop.left(), desktop.top(), 400, 300);
    InfoWindowController::Settings settings;
    // Derived from the desktop so that it is too wide on any screen: 800 pixels give 1400.
    settings.infoWidth = desktop.width() + 600;
    settings.infoHeight = 100;
    settings.background = Qt::gray;
    InfoWindowController info(&show, settings, nullptr);
    info.Open("x", "y");
    const QRect placed = info.Window()->geometry();
    EXPECT_EQ(placed.right(), desktop.right());
    // Only a lower bound is checked, as the exact height depends on the desktop the test runs on.
    EXPECT_GT(placed.height(), 100) << "made proportionally taller";
}

// Text is drawn smoothed: count pixels near a colour, not equal to it.
int CountPixels(const QImage& image, const QRect& area, QRgb colour) {
    // A pixel counts when all three channels are less than 60 away. Against white, (200, 200, 200)
    // is 55 off and counts, while (195, 195, 195) is 60 off and does not. QRect's right() and
    // bottom() are the last column and row, hence the <=. The area must lie inside the image.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - qRed(colour)) < 60 &&
                 std::abs(qGreen(p) - qGreen(colour)) < 60 &&
                 std::abs(qBlue(p) - qBlue(colour)) < 60;
        }
    return n;
}

TEST_F(Overlay, CopyrightIsWhiteWithShadowInThePictureCorner) {
    QImage image(400, 300, QImage::Format_RGB32);
    // This green is at least 127 away from both white and black in some channel, so untouched
    // background is not counted as text or shadow.
    image.fill(QColor(0, 128, 0));
    QPainter painter(&image);
    const QRect picture(50, 40, 300, 200);
    player::DrawCopyright(painter, picture, "(c) 2026 Aldmark", player::BoldBarFont());
    painter.end();
    // right() is 50 + 300 - 1 = 349 and bottom() is 239, so the corner covers columns 199 to 348
    // and rows 219 to 239.
    const QRect corner(picture.right() - 150, picture.bottom() - 20, 150, 21);
    EXPECT_GT(CountPixels(image, corner, qRgb(255, 255, 255)), 10);
    EXPECT_GT(CountPixels(image, corner, qRgb(0, 0, 0)), 3)
        << "the dark copy shows at the upper left edges";
    const QRect elsewhere(picture.left(), picture.top(), 100, 100);
    EXPECT_EQ(CountPixels(image, elsewhere, qRgb(255, 255, 255)), 0);
}

TEST_F(Overlay, BarTextsUseTheDesignTextColour) {
    QImage image(500, 20, QImage::Format_RGB32);
    image.fill(QColor(80, 80, 80));
    QPainter painter(&image);
    const QFont last = player::DrawBarTexts(painter, QRect(0, 0, 500, 20), "My show", "/pics/a.jpg",
                                            QColor(255, 255, 0));
    painter.end();
    EXPECT_EQ(last.pixelSize(), 10) << "the small font is used last when a file name is drawn";
    // The outer 120 of 500 pixels at each end are counted apart, so swapped or overlapping
    // positions of the two texts would not go unseen when one end stays empty.
    EXPECT_GT(CountPixels(image, QRect(0, 0, 120, 20), qRgb(255, 255, 0)), 5) << "file name left";
    EXPECT_GT(CountPixels(image, QRect(380, 0, 120, 20), qRgb(255, 255, 0)), 5) << "title right";
}

} // namespace
