// The show window keeps the screen awake while its show runs by itself (timer
// set or video playing) and gives it back on every way out. A fake desktop
// screen-saver service on a private session bus records the calls. Timer
// ticks are handed to the engine directly: no test waits for an interval.

#include "kit/QtRect.h"
#include "player/FirstPictureFetch.h"
#include "player/core/PlayerCommands.h"
#include "tests/platform/PrivateSessionBus.h"
#include "tests/player/ShowWindowHarness.h"
#include "viewer/common/VideoMessageEvent.h"

#include <QCoreApplication>
#include <QImage>

#include <memory>

using namespace player;

namespace {

using Calls = std::vector<std::string>;

std::unique_ptr<testing_support::PrivateSessionBus>& BusSlot() {
    static std::unique_ptr<testing_support::PrivateSessionBus> bus;
    return bus;
}

// One bus for the whole test program: Qt connects to the session bus once.
testing_support::PrivateSessionBus& Bus() {
    auto& bus = BusSlot();
    if (!bus) {
        bus = std::make_unique<testing_support::PrivateSessionBus>();
        bus->UseAsSessionBus();
    }
    return *bus;
}

// The bus and its service stop after the last test, while Qt still runs.
class StopBus final : public ::testing::Environment {
public:
    void TearDown() override { BusSlot().reset(); }
};
[[maybe_unused]] ::testing::Environment* const kStopBus =
    ::testing::AddGlobalTestEnvironment(new StopBus);

std::string Inhibit(int cookie) {
    return "Inhibit Glimmora \"Playing a picture show\" -> " + std::to_string(cookie);
}
std::string UnInhibit(int cookie) {
    return "UnInhibit " + std::to_string(cookie);
}

class NullVideo final : public VideoSurface {
public:
    bool Create(QWidget*, const QRect&, QColor, int) override { return true; }
    bool Open(const std::string&) override { return true; }
    void Play() override {}
    void Pause() override {}
    void Rewind() override {}
    void CloseAll() override {}
};

class ScreenAwake : public testing_support::ShowWindowHarness {
protected:
    void SetUp() override {
        ShowWindowHarness::SetUp();
        ASSERT_FALSE(Bus().Address().isEmpty()) << "dbus-daemon did not start";
        ASSERT_TRUE(Bus().StartScreenSaver());
        for (int i = 1; i <= 2; ++i)
            WritePicture("p" + std::to_string(i) + ".bmp", 120, 80, QColor(70 * i, 90, 40));
        // A long interval: the only ticks are the ones the tests give.
        settings.timer = 60;
        parts.videoFrameSize = [](const std::string&, int& w, int& h) {
            w = 160;
            h = 120;
            return true;
        };
        parts.videoFactory = [] { return std::make_unique<NullVideo>(); };
    }

    void Key(Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }
    /// The timer's tick once the picture on screen has come from the worker
    /// (a step asks for it and goes on only when it is there).
    void Tick() {
        testing_support::WaitUntil([&] { return !engine->WaitingForPicture(); }, 5000);
        engine->OnTimer(kAdvanceTimerId);
    }
    /// The calls once `count` are there, after a pause for any that should not come.
    Calls CallsAfter(std::size_t count) {
        EXPECT_TRUE(Bus().WaitForCalls(count)) << "only " << Bus().ScreenSaverCalls().size();
        testing_support::WaitUntil([] { return false; }, 200);
        return Bus().ScreenSaverCalls();
    }
    bool Closed() {
        return testing_support::WaitUntil([&] { return !window->isVisible(); }, 5000);
    }
};

TEST_F(ScreenAwake, EscEndsTheHold) {
    Start();
    EXPECT_EQ(CallsAfter(1), Calls{Inhibit(7)});
    Key(Qt::Key_Escape);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(CallsAfter(2), (Calls{Inhibit(7), UnInhibit(7)}));
}

TEST_F(ScreenAwake, CloseButtonEndsTheHold) {
    Start();
    ASSERT_TRUE(Bus().WaitForCalls(1));
    window->Button(cmd::kCancel)->click();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(CallsAfter(2), (Calls{Inhibit(7), UnInhibit(7)}));
}

// Steps keep one hold: the timer is set again within the same event.
TEST_F(ScreenAwake, AutoExitAfterTheLastPictureEndsTheHold) {
    settings.autoExit = 1;
    Start();
    ASSERT_TRUE(Bus().WaitForCalls(1));
    Tick();
    ASSERT_EQ(engine->CurrentIndex(), 2);
    EXPECT_EQ(CallsAfter(1), Calls{Inhibit(7)});
    Tick();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(CallsAfter(2), (Calls{Inhibit(7), UnInhibit(7)}));
}

TEST_F(ScreenAwake, AShowThatStopsAtItsEndGivesTheScreenBack) {
    Start();
    ASSERT_TRUE(Bus().WaitForCalls(1));
    Tick();
    Tick();
    ASSERT_TRUE(window->isVisible()) << "no auto exit: the last picture stays";
    EXPECT_EQ(CallsAfter(2), (Calls{Inhibit(7), UnInhibit(7)}));
}

// The stop button pauses; a step starts the timer again.
TEST_F(ScreenAwake, PauseReleasesAndStepsHoldAgain) {
    Start();
    ASSERT_TRUE(Bus().WaitForCalls(1));
    Press(cmd::kStop);
    EXPECT_EQ(CallsAfter(2), (Calls{Inhibit(7), UnInhibit(7)}));
    Press(cmd::kForward);
    ASSERT_EQ(engine->CurrentIndex(), 2);
    EXPECT_EQ(CallsAfter(3), (Calls{Inhibit(7), UnInhibit(7), Inhibit(8)}));
    window.reset();
    EXPECT_EQ(CallsAfter(4), (Calls{Inhibit(7), UnInhibit(7), Inhibit(8), UnInhibit(8)}));
}

// A show that starts before its window is on screen (its first picture read
// ahead) asks for the hold only after the window's first paint.
TEST_F(ScreenAwake, TheHoldWaitsForTheFirstPaint) {
    player::FirstPictureFetch first(settings, dir.path());
    first.SetDesktop(kit::FromQRect(parts.desktop));
    parts.firstPicture = &first;
    engine = std::make_unique<player::ShowEngine>();
    engine->ApplySettings(settings);
    engine->AssemblePlayList(messages);
    window = std::make_unique<player::PlayerWindow>(*engine, settings, parts);
    ASSERT_TRUE(engine->RunsByItself()) << "started with the picture read ahead";
    EXPECT_EQ(CallsAfter(0), Calls{}) << "no hold for a window nobody sees yet";
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(CallsAfter(1), Calls{Inhibit(7)});
    window.reset();
}

TEST_F(ScreenAwake, AShowWithoutTimerLeavesTheScreenAlone) {
    settings.timer = 0;
    Start();
    Press(cmd::kForward);
    Press(cmd::kBackward);
    ASSERT_EQ(engine->CurrentIndex(), 1);
    Key(Qt::Key_Escape);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(CallsAfter(0), Calls{});
}

// Without a timer, a playing video holds the screen until it has played.
TEST_F(ScreenAwake, APlayingVideoHoldsTheScreen) {
    settings.timer = 0;
    dir.Write("show/p3.avi", "not decoded");
    Start();
    Press(cmd::kLast);
    ASSERT_TRUE(testing_support::WaitUntil([&] { return engine->VideoPlaying(); }, 5000));
    EXPECT_EQ(CallsAfter(1), Calls{Inhibit(7)});
    QCoreApplication::postEvent(
        window.get(), new common::VideoMessageEvent(engine->Program().commands.videoEnded));
    EXPECT_EQ(CallsAfter(2), (Calls{Inhibit(7), UnInhibit(7)}));
}

} // namespace
