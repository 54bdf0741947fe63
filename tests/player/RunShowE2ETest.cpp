// Whole shows through RunShow on a real X server: a timed show that ends by
// itself, a damaged settings file, and the window on screen in each design.

#include "kit/core/ShowPath.h"
#include "picture/core/CScrambler.h"
#include "player/RunShow.h"
#include "player/core/ShowRun.h"
#include "show/PlayList.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace player;

namespace {

QApplication& App() {
    return testing_support::TestApp(true);
}

// A small landscape, different per number, so screenshots look like a show.
void WritePicture(const std::string& path, int n) {
    QImage image(1200, 800, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 800);
    sky.setColorAt(0, QColor::fromHsv((200 + 40 * n) % 360, 150, 230));
    sky.setColorAt(1, QColor::fromHsv((30 + 40 * n) % 360, 90, 250));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 150));
    p.drawEllipse(QPoint(300 + 250 * n, 220), 80, 80);
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hills;
        hills.moveTo(0, 800);
        for (int x = 0; x <= 1200; x += 40)
            hills.lineTo(x, 520 + 90 * layer + 60 * std::sin((x + 300 * n + 170 * layer) / 170.0));
        hills.lineTo(1200, 800);
        p.setBrush(QColor::fromHsv(110 + 15 * layer, 140, 150 - 35 * layer));
        p.drawPath(hills);
    }
    p.end();
    ASSERT_TRUE(image.save(QString::fromStdString(path), "JPG", 90));
}

class RunShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        start = kit::CurrentDirectory();
        dir.MakeFolder("show");
        for (int i = 1; i <= 3; ++i)
            WritePicture(dir / ("show/picture" + std::to_string(i) + ".jpg"), i);
        settings.loaded = true;
        settings.imageInfoType = 1;
        settings.imageInfo = dir / "show";
        settings.fullScreen = 0;
        settings.width = 720;
        settings.height = 540;
        settings.bgColorR = settings.bgColorG = settings.bgColorB = 24;
        settings.ComposeColor();
        options.parts.messages = &messages;
        options.onWindow = [this](PlayerWindow& w) {
            ++windows;
            QObject::connect(&w, &QDialog::finished, [this](int r) { result = r; });
            // Nothing here may hang the suite: a window still open after
            // the bound is closed and the test fails on its result.
            QTimer::singleShot(20000, &w, [&w] { w.done(99); });
            if (extra)
                extra(w);
        };
    }
    void TearDown() override { testing_support::ChangeDirectory(start); }

    testing_support::TempDir dir;
    std::string start;
    show::CShowParam settings;
    testing_support::ScriptedMessages messages;
    RunShowOptions options;
    std::function<void(PlayerWindow&)> extra;
    int windows = 0;
    int result = -1;
};

TEST_F(RunShowTest, TimedShowWithAutoExitClosesAfterTheLastInterval) {
    settings.timer = 1;
    settings.wrap = 0;
    settings.autoExit = 1;
    QElapsedTimer clock;
    clock.start();
    RunShow(settings, dir / "show", false, options);
    const qint64 elapsed = clock.elapsed();
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(result, QDialog::Accepted) << "closed by the timer's IDOK";
    // Three pictures, one second each, then the closing tick: it must not end
    // an interval early (the bound leaves room for the clock's granularity).
    EXPECT_GE(elapsed, 2950);
    EXPECT_LT(elapsed, 15000);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(kit::CurrentDirectory(), start);
    EXPECT_TRUE(ExitAfterShowEnds(settings));
}

TEST_F(RunShowTest, DamagedSettingsShowTheirMessageAndNoWindow) {
    settings.fileVersion = "016002";
    settings.storedChecksum = 0x1234;
    settings.computedChecksum = 0x4321;
    RunShow(settings, dir / "show", false, options);
    EXPECT_EQ(windows, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("Damaged project file."), std::string::npos);
    EXPECT_NE(messages.shown[0].text.find("resave it."), std::string::npos);
}

class OnScreenTest : public RunShowTest, public ::testing::WithParamInterface<int> {};

TEST_P(OnScreenTest, WindowAppearsAtItsRectangleWithItsFrame) {
    const int skin = GetParam();
    settings.skin = skin;
    settings.timer = 0;
    QImage screen;
    QRect placed;
    QColor expectedCorner;
    extra = [&](PlayerWindow& w) {
        // Repaint, then give the X server time to show it before reading the screen.
        QTimer::singleShot(1200, &w, [&w] { w.repaint(); });
        QTimer::singleShot(1800, &w, [&] {
            placed = w.geometry();
            const PlayerSkin& s = w.Skin();
            expectedCorner = skin == 3 ? QColor(24, 24, 24)
                                       : s.Bitmap(FrameBitmap(static_cast<Design>(skin), TopLeft))
                                             .toImage()
                                             .pixelColor(6, 6);
            screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            w.reject();
        });
    };
    RunShow(settings, dir / "show", false, options);
    ASSERT_FALSE(screen.isNull());
    if (const char* out = std::getenv("GLIMM_SCREENSHOT_DIR"))
        screen.save(QString("%1/xvfb-skin%2.png").arg(out).arg(skin));
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(placed.size(), QSize(720, 540));
    EXPECT_EQ(placed.topLeft(), QPoint((desktop.width() - 720) / 2, (desktop.height() - 540) / 2));
    EXPECT_EQ(screen.pixelColor(placed.left() + 6, placed.top() + 6), expectedCorner);
    // The first picture is on screen: the area's centre is not the background.
    const QPoint centre = placed.center();
    EXPECT_NE(screen.pixelColor(centre), QColor(24, 24, 24));
    EXPECT_EQ(result, QDialog::Rejected);
}

INSTANTIATE_TEST_SUITE_P(Designs, OnScreenTest, ::testing::Values(0, 1, 2, 3));

} // namespace

namespace {

// A picture, a three-second video and a picture: the video holds the one-second
// timer until it has played, then the show goes on and ends by itself.
TEST_F(RunShowTest, VideoEntryHoldsTheAdvanceUntilItsEnd) {
    const std::string clip = dir / "show/picture2.avi";
    std::remove((dir / "show/picture2.jpg").c_str());
    const std::string command = "ffmpeg -loglevel error -y -f lavfi -i "
                                "testsrc=size=160x120:rate=10:duration=3 -c:v mjpeg '" +
                                clip + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    settings.timer = 1;
    settings.wrap = 0;
    settings.autoExit = 1;
    bool videoShown = false;
    extra = [&](PlayerWindow& w) {
        auto* poll = new QTimer(&w);
        QObject::connect(poll, &QTimer::timeout, &w, [&w, &videoShown] {
            for (QObject* child : w.children())
                if (child->inherits("common::CVideoWnd") &&
                    static_cast<QWidget*>(child)->isVisible())
                    videoShown = true;
        });
        poll->start(50);
    };
    QElapsedTimer clock;
    clock.start();
    RunShow(settings, dir / "show", false, options);
    EXPECT_EQ(result, QDialog::Accepted) << "the show ended by itself";
    EXPECT_TRUE(videoShown) << "the video played in its own window";
    // One second for the first picture, three for the video, one for the last.
    EXPECT_GE(clock.elapsed(), 4500);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace

namespace {

int grabError = 0;
int RecordGrabError(Display*, XErrorEvent* event) {
    grabError = event->error_code;
    return 0;
}

// True when another client holds the Print key: our own grab of it is refused.
bool PrintKeyHeldElsewhere() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const KeyCode print = XKeysymToKeycode(display, XK_Print);
    grabError = 0;
    XErrorHandler previous = XSetErrorHandler(RecordGrabError);
    XGrabKey(display, print, AnyModifier, DefaultRootWindow(display), False, GrabModeAsync,
             GrabModeAsync);
    XSync(display, False);
    const bool refused = grabError == BadAccess;
    if (!refused)
        XUngrabKey(display, print, AnyModifier, DefaultRootWindow(display));
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return refused;
}

// OPT1 with a password-protected picture: the Print key is taken while the
// show runs and given back when its window closes.
TEST_F(RunShowTest, ProtectedShowHoldsThePrintKeyWhileItRuns) {
    picture::CScrambler scrambler;
    ASSERT_TRUE(scrambler.ScrambleFile(dir / "show/picture1.jpg", "pw"));
    std::remove((dir / "show/picture1.jpg").c_str());
    settings.opt1 = 1;
    settings.opt2 = "pw";
    settings.timer = 0;
    ASSERT_FALSE(PrintKeyHeldElsewhere()) << "nobody holds Print before the show";
    bool heldDuringShow = false;
    std::string shown;
    extra = [&](PlayerWindow& w) {
        QTimer::singleShot(800, &w, [&] {
            heldDuringShow = PrintKeyHeldElsewhere();
            shown = w.FileNameToShow();
            w.done(QDialog::Rejected);
        });
    };
    RunShow(settings, dir / "show", false, options);
    EXPECT_TRUE(heldDuringShow);
    EXPECT_NE(shown.find("picture1."), std::string::npos) << "the protected picture is on screen";
    EXPECT_FALSE(PrintKeyHeldElsewhere()) << "released when the window closed";
    EXPECT_TRUE(messages.shown.empty());
}

// A desktop whose screenshot tool holds Print: the protected show still
// plays, and a Print pressed during it empties the clipboard at once.
TEST_F(RunShowTest, ProtectedShowPlaysBesideAnotherProgramHoldingPrint) {
    picture::CScrambler scrambler;
    ASSERT_TRUE(scrambler.ScrambleFile(dir / "show/picture1.jpg", "pw"));
    std::remove((dir / "show/picture1.jpg").c_str());
    settings.opt1 = 1;
    settings.opt2 = "pw";
    settings.timer = 0;

    // The screenshot tool, which also owns the clipboard.
    Display* tool = XOpenDisplay(nullptr);
    ASSERT_NE(tool, nullptr);
    const Window root = DefaultRootWindow(tool);
    const KeyCode print = XKeysymToKeycode(tool, XK_Print);
    XGrabKey(tool, print, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
    const Window owner = XCreateSimpleWindow(tool, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(tool, "CLIPBOARD", False);
    XSetSelectionOwner(tool, clipboard, owner, CurrentTime);
    XSync(tool, False);
    ASSERT_TRUE(PrintKeyHeldElsewhere());
    ASSERT_EQ(XGetSelectionOwner(tool, clipboard), owner);

    bool openAfterPrint = false;
    bool clipboardEmptied = false;
    std::string shown;
    extra = [&](PlayerWindow& w) {
        QTimer::singleShot(800, &w, [&] {
            shown = w.FileNameToShow();
            XTestFakeKeyEvent(tool, print, True, CurrentTime);
            XTestFakeKeyEvent(tool, print, False, CurrentTime);
            XSync(tool, False);
            clipboardEmptied = testing_support::WaitUntil(
                [&] { return XGetSelectionOwner(tool, clipboard) == None; }, 10000);
            openAfterPrint = w.isVisible();
            w.done(QDialog::Rejected);
        });
    };
    RunShow(settings, dir / "show", false, options);
    XCloseDisplay(tool);

    EXPECT_EQ(windows, 1);
    EXPECT_EQ(result, QDialog::Rejected) << "the show closed by itself";
    EXPECT_NE(shown.find("picture1."), std::string::npos) << "the protected picture is on screen";
    EXPECT_TRUE(clipboardEmptied);
    EXPECT_TRUE(openAfterPrint);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace

namespace {

// A two-second class-B sound on the first picture holds the one-second timer:
// the show lasts the sound's length plus the second picture's interval.
TEST_F(RunShowTest, ClassBSoundHoldsTheTimerUntilItEnds) {
    const std::string sound = dir / "show/long_b.wav";
    const std::string command = "sox -n -r 22050 -c 1 '" + sound + "' synth 2 sine 440 vol 0.3";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::string> entries = {"picture1.jpg;[SOUND]=long_b.wav;[SOUNDTYPE]=B",
                                              "picture2.jpg"};
    dir.Write("show/list.txt", entries[0] + "\r\n" + entries[1] + "\r\n" +
                                   show::PlayList::ComputeCheckLine(entries) + "\r\n");
    settings.imageInfoType = 2;
    settings.imageInfo = dir / "show/list.txt";
    settings.timer = 1;
    settings.wrap = 0;
    settings.autoExit = 1;
    QElapsedTimer clock;
    clock.start();
    RunShow(settings, dir / "show", false, options);
    EXPECT_EQ(result, QDialog::Accepted);
    // Without the hold the show would end after two seconds.
    EXPECT_GE(clock.elapsed(), 2900);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
