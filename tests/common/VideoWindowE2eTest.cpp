// The video window on a real X server: a clip shows on screen, plays to its
// end message, pauses, rewinds and closes, and the screen shows it went.

#include "platform/media/MciSession.h"
#include "tests/common/VideoFixtures.h"
#include "tests/common/VideoTestParent.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedMessages.h"
#include "viewer/common/CVideoWnd.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>

using testing_support::WaitUntil;

namespace {

QColor ScreenPixel(QPoint global) {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Whole-screen grabs: small regions come back black on this X server.
    return screen->grabWindow(0).toImage().pixelColor(global);
}

// Video on screen goes through a colour conversion of its own: allow for it.
bool Near(QColor c, QColor want, int tolerance = 40) {
    return std::abs(c.red() - want.red()) <= tolerance &&
           std::abs(c.green() - want.green()) <= tolerance &&
           std::abs(c.blue() - want.blue()) <= tolerance;
}

TEST(VideoWindowOnScreen, PlaysPausesRewindsAndCloses) {
    testing_support::TestApp(true);
    ASSERT_NE(QGuiApplication::platformName(), "offscreen");
    testing_support::ScriptedMessages messages;
    platform::MciSession session;
    testing_support::VideoTestParent parent;
    parent.setGeometry(100, 100, 800, 600);
    parent.setStyleSheet("background: rgb(90, 90, 90)");
    parent.show();
    ASSERT_TRUE(
        WaitUntil([&] { return parent.isVisible() && parent.windowHandle()->isExposed(); }));

    const QColor background(250, 240, 10);
    common::CVideoWnd wnd(messages, session);
    ASSERT_TRUE(wnd.Create(&parent, QRect(50, 50, 640, 400), common::CVideoWnd::kStyleBorder,
                           background, 103));
    ASSERT_TRUE(wnd.OpenMovie(testing_support::VideoFixture("flat-mjpeg.avi"), false));
    EXPECT_EQ(wnd.geometry(), QRect(50, 50, 320, 240));
    const QPoint centre = wnd.mapToGlobal(QPoint(160, 120));
    const QColor flat = QColor::fromRgb(testing_support::kFlatRgb);

    // The first frame is on screen before playing.
    EXPECT_TRUE(WaitUntil([&] { return Near(ScreenPixel(centre), flat); }))
        << ScreenPixel(centre).name().toStdString();
    // Outside the window, the parent shows through.
    EXPECT_TRUE(Near(ScreenPixel(wnd.mapToGlobal(QPoint(400, 120))), QColor(90, 90, 90)));

    wnd.Play();
    EXPECT_TRUE(WaitUntil([&] { return Near(ScreenPixel(centre), flat); }, 900)) << "while playing";
    ASSERT_TRUE(WaitUntil([&] { return !parent.messages.empty(); }));
    EXPECT_EQ(parent.messages, std::vector<int>{103});
    EXPECT_FALSE(wnd.playing());

    wnd.Pause();
    EXPECT_TRUE(wnd.paused());
    wnd.Rewind();
    std::string position;
    EXPECT_TRUE(WaitUntil([&] {
        session.Send("status mov position", &position);
        return position == "0";
    }));
    EXPECT_TRUE(Near(ScreenPixel(centre), flat));

    wnd.CloseAll();
    EXPECT_FALSE(wnd.ready());
    EXPECT_FALSE(session.videoDeviceOpen());
    // With the movie gone, the window shows its background colour.
    EXPECT_TRUE(WaitUntil([&] { return Near(ScreenPixel(centre), background, 8); }))
        << ScreenPixel(centre).name().toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(parent.messages.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
