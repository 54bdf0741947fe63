// The show engine driven by fake services: every rule of a running show,
// without a window and without waiting for a real timer.

#include "player/core/ShowEngine.h"
#include "kit/core/ShowPath.h"
#include "player/core/ShowRun.h"
#include "tests/player/EngineFakes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace player;
using kit::Rect;
using namespace player_test;

namespace {

// One show with fake services; the show folder's parent is the working directory.
class Rig : public FakeServices {
public:
    // The folder is switched before any test code runs because the end picture is looked for in
    // the working directory, and dir.path() stands in for it. The defaults give a five second
    // timer with neither wrap nor auto exit; a test changes settings before MakeShow or Open,
    // which hand them to the engine.
    Rig() {
        savedCwd_ = kit::CurrentDirectory();
        testing_support::ChangeDirectory(dir.path());
        settings.timer = 5;
        settings.wrap = 0;
        settings.autoExit = 0;
    }
    // The old directory comes back in the destructor body, before the member dir is destroyed, so
    // the process is no longer inside the temporary folder when that goes. Rigs may nest: a Rig
    // local to a test saves the folder of the surrounding fixture and returns to it, which works
    // as long as they end in reverse order.
    ~Rig() { testing_support::ChangeDirectory(savedCwd_); }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    /// A folder show of `names` (files made empty; the loader decodes nothing).
    void MakeShow(const std::vector<std::string>& names) {
        // The pictures lie in show/ below the working directory, so a file that a test writes
        // straight into dir, such as an end picture, does not become an entry of the show.
        dir.MakeFolder("show");
        for (const auto& n : names)
            dir.Write("show/" + n, "x");
        // Type 1 goes with a folder in imageInfo; the single picture tests use type 0 with the
        // path of a file and then call Open themselves.
        settings.imageInfoType = 1;
        settings.imageInfo = dir / "show";
        Open();
    }
    // Names run up the alphabet, so MakeShow(3) gives a.jpg, b.jpg and c.jpg, and entry 2 is
    // b.jpg. Index and name can be checked against each other; the count should stay within the 26
    // letters.
    void MakeShow(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i)
            names.push_back(std::string(1, static_cast<char>('a' + i)) + ".jpg");
        MakeShow(names);
    }
    // Brings the engine up to the point just before the first paint: settings, then the play list
    // built under them, then the services, then the window start. Afterwards the index is still 0
    // and no picture has been asked for; Start or StartBeforeFirstPaint does that.
    void Open() {
        engine.ApplySettings(settings);
        engine.AssemblePlayList(host.messages);
        engine.Attach(All());
        engine.WindowStart();
    }
    /// The window's event loop: paints after repaints, then posted commands.
    void Pump() {
        // A paint goes before a posted command, and after each event the loop looks again from the
        // top, since handlers may ask for another repaint or post more. The limit of 100 rounds
        // turns an engine that keeps feeding itself into a test failure instead of a hang.
        for (int guardCount = 0; guardCount < 100; ++guardCount) {
            if (host.needsPaint) {
                // The flag is cleared before the call so that a repaint requested inside OnPainted
                // is kept for the next round.
                host.needsPaint = false;
                // The argument tells the engine whether a picture was painted, which is read from
                // the slot; a video or a failed picture has a null slot and counts as no picture.
                engine.OnPainted(engine.CurrentSlot() != nullptr);
                continue;
            }
            if (host.queue.empty())
                return;
            const int id = host.queue.front();
            // Taken off the queue before it is carried out, because the command may post further
            // ones.
            host.queue.pop_front();
            // The OK command is how the engine closes the window after the last picture. A real
            // window would end here; the rig just notes it, so tests can tell this exit from a
            // logged close.
            if (id == cmd::kOk)
                closedByOk = true;
            else
                engine.OnCommand(id);
        }
        FAIL() << "event loop does not settle";
    }
    /// The first paint of the window and everything it starts.
    void Start() {
        // False, as nothing is on screen yet. This posts the start command, and Pump then runs it
        // together with the repaint and the read ahead that follow from it.
        engine.OnPainted(false);
        Pump();
    }
    /// The advance timer fires (it keeps firing until killed, like a window timer).
    void Tick() {
        // A failed ASSERT leaves just this function, so the calling test runs on with the failure
        // recorded and without a tick. A loop that waits for a tick to change something must
        // therefore be sure that the timer is armed.
        ASSERT_TRUE(timer.Armed()) << "no timer to fire";
        engine.OnTimer(kAdvanceTimerId);
        Pump();
    }
    // Runs the command and lets the event loop settle, so on return the repaint and the request
    // for the next entry have been handled too. Tests that need the state in between call
    // engine.OnCommand or look into the queue themselves.
    void Command(int id) {
        engine.OnCommand(id);
        Pump();
    }
    // The file name of the picture on screen without its folder, or an empty string when the slot
    // is null, as with a playing video, a failed picture or a show that has not begun.
    std::string ShownName() const {
        return engine.CurrentSlot() ? FakeLoader::FileName(engine.CurrentSlot()->Path()) : "";
    }

    // The order matters: members are destroyed from the last to the first, so the engine goes
    // before the settings, which it goes on reading after ApplySettings, and before the folder.
    // The fake services sit in the base class and outlive the engine as well.
    testing_support::TempDir dir;
    show::CShowParam settings;
    ShowEngine engine;
    bool closedByOk = false;

private:
    std::string savedCwd_;
};

// Each test gets a fresh rig as its fixture. Tests that loop over a table build a further local
// Rig for each row, so that index, timer and log of one row cannot leak into the next.
class EngineTest : public ::testing::Test, protected Rig {};

TEST_F(EngineTest, FirstPaintStartsTheShowAndEachPaintPreloadsTheNextEntry) {
    MakeShow(4);
    EXPECT_TRUE(host.Logged("nav on"));
    EXPECT_EQ(engine.CurrentIndex(), 0);

    engine.OnPainted(false);
    engine.OnPainted(false);
    // The queue is not pumped between the two paints, so a second start command would show up here
    // as a second entry.
    ASSERT_EQ(host.queue.size(), 1u) << "only the first paint posts the start";
    EXPECT_EQ(host.queue.front(), cmd::kStartShow);
    Pump();

    EXPECT_EQ(engine.CurrentIndex(), 1);
    EXPECT_EQ(ShownName(), "a.jpg");
    EXPECT_EQ(timer.ArmedMs(), 5000);
    // Entry 1 loaded for the start, entry 2 preloaded after the paint.
    EXPECT_EQ(loader.LoadedIndexes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(sound.started, (std::vector<int>{1}));
}

// When the first picture is already loaded, the start does not wait for a paint:
// StartBeforeFirstPaint shows it, arms the timer and starts the sound in one call. The first paint
// then has nothing to start, so it posts the request to preload where it would otherwise post the
// start.
TEST_F(EngineTest, FirstPictureAtHandIsShownBeforeTheFirstPaint) {
    MakeShow(3);
    loader.atHand = {"a.jpg"};
    ASSERT_TRUE(engine.StartBeforeFirstPaint());
    EXPECT_EQ(engine.CurrentIndex(), 1);
    EXPECT_EQ(ShownName(), "a.jpg");
    EXPECT_EQ(timer.ArmedMs(), 5000);
    EXPECT_EQ(sound.started, (std::vector<int>{1}));
    EXPECT_FALSE(host.Logged("wait")) << "a picture at hand needs no wait cursor";

    // The first paint already shows the picture: it only preloads the next one.
    host.needsPaint = false;
    engine.OnPainted(true);
    ASSERT_EQ(host.queue.size(), 1u);
    EXPECT_EQ(host.queue.front(), cmd::kPreloadNext);
    Pump();
    EXPECT_EQ(loader.LoadedIndexes(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(host.Logged("wait")) << "a loader answering at once needs no wait cursor";
    EXPECT_FALSE(engine.StartBeforeFirstPaint()) << "a show starts once";
}

// Each row gives one reason to put the start off until the window has been painted. The early call
// must then refuse without side effects: no index, no load, no guard hook and no password
// question. In the row with the protected picture that one is second, so a check of the first
// entry alone would not do.
TEST_F(EngineTest, ShowStartsAfterTheFirstPaintWhenStartingMayAskOrWait) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::set<std::string> atHand;
        int opt1;
        int infoAutoOpen;
    };
    const Case cases[] = {
        {"first picture not at hand", {"a.jpg", "b.jpg"}, {"b.jpg"}, 0, 0},
        {"guard wanted", {"a.jpg"}, {"a.jpg"}, 1, 0},
        {"protected picture in the show", {"a.jpg", "b.xgp"}, {"a.jpg"}, 0, 0},
        {"info window opens at the start", {"a.jpg"}, {"a.jpg"}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This rig is nested in the one of the fixture, which stays unopened here and only
        // provides the outer working directory.
        Rig rig;
        rig.settings.opt1 = c.opt1;
        rig.settings.infoAutoOpen = c.infoAutoOpen;
        rig.loader.atHand = c.atHand;
        rig.MakeShow(c.files);
        EXPECT_FALSE(rig.engine.StartBeforeFirstPaint());
        EXPECT_EQ(rig.engine.CurrentIndex(), 0);
        EXPECT_TRUE(rig.loader.loads.empty());
        EXPECT_EQ(rig.guard.hooks, 0);
        EXPECT_FALSE(rig.host.Logged("ask password"));
        // The first paint starts it as ever.
        rig.Start();
        EXPECT_EQ(rig.engine.CurrentIndex(), 1);
    }
}

TEST_F(EngineTest, StepsPaintFromTheCacheAndDecodeEachPictureOnce) {
    MakeShow(5);
    Start();
    for (int i = 0; i < 4; ++i)
        Tick();
    EXPECT_EQ(engine.CurrentIndex(), 5);
    // The start loads 1 and each paint preloads the next, so the four ticks find their picture in
    // the cache. At entry 5 there is no wrap and nothing further to load, hence no sixth request.
    EXPECT_EQ(loader.LoadedIndexes(), (std::vector<int>{1, 2, 3, 4, 5}));
}

// A tick either steps or holds. A step kills the timer and sets the full interval, 5000 ms; a hold
// leaves the index alone and sets the timer to 1000 ms, so the condition is looked at again each
// second.
TEST_F(EngineTest, TimerTickHoldsInItsOrderOfConditions) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> arrange;
        bool steps;
    };
    const std::vector<Case> cases = {
        {"nothing holds", [](Rig&) {}, true},
        {"info open with pause flag",
         [](Rig& t) {
             t.settings.infoTextStopTimer = 1;
             t.info.open = true;
         },
         false},
        {"info open without pause flag", [](Rig& t) { t.info.open = true; }, true},
        {"timer suspended", [](Rig& t) { t.engine.SetTimerSuspended(true); }, false},
        {"class B sound playing", [](Rig& t) { t.engine.SetAdvanceAllowed(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig t;
        t.MakeShow(3);
        t.Start();
        // The condition is set up after the start, so it meets a show that is already running on
        // entry 1. The calls are cleared next, to leave just those of the tick under test.
        c.arrange(t);
        t.timer.calls.clear();
        t.Tick();
        if (c.steps) {
            EXPECT_EQ(t.engine.CurrentIndex(), 2);
            EXPECT_EQ(t.timer.calls, (std::vector<std::string>{"kill", "set 5000"}));
        } else {
            EXPECT_EQ(t.engine.CurrentIndex(), 1);
            EXPECT_EQ(t.timer.calls, (std::vector<std::string>{"set 1000"}));
        }
    }
}

TEST_F(EngineTest, HoldEndsAtTheNextPoll) {
    MakeShow(3);
    // Set after MakeShow has applied the settings and still honoured by the ticks below: the
    // engine reads this flag from the settings object at the tick and keeps no copy from the
    // start.
    settings.infoTextStopTimer = 1;
    Start();
    info.open = true;
    // Two ticks in a row show that a hold repeats and does not let the second one through. Once
    // the info window is closed, the next tick steps without any further event.
    Tick();
    Tick();
    EXPECT_EQ(engine.CurrentIndex(), 1);
    info.open = false;
    Tick();
    EXPECT_EQ(engine.CurrentIndex(), 2);
}

// Each row: entries, wrap, start index (after the start), command; then the
// index, direction and timer state that follow.
struct NavCase {
    const char* name;
    int entries;
    bool wrap;
    int startAt;
    int command;
    int index;
    bool forward;
    bool timerArmed;
};

// The toolbar command and its menu number must do the same. A step arms a full interval even where
// it cannot move, as backward at entry 1 without wrap, which still turns the direction. First,
// last and stop leave the timer off and the direction as it was.
TEST_F(EngineTest, NavigationCommandsFollowTheirTable) {
    const NavCase cases[] = {
        {"forward", 4, false, 2, cmd::kForward, 3, true, true},
        {"menu forward", 4, false, 2, 32780, 3, true, true},
        {"backward", 4, false, 3, cmd::kBackward, 2, false, true},
        {"menu backward", 4, false, 3, 32781, 2, false, true},
        {"backward at first without wrap", 4, false, 1, cmd::kBackward, 1, false, true},
        {"backward at first with wrap", 4, true, 1, cmd::kBackward, 4, false, true},
        {"forward at last with wrap", 4, true, 4, cmd::kForward, 1, true, true},
        {"forward at last without end picture", 4, false, 4, cmd::kForward, 4, true, true},
        {"first stops the advance", 4, false, 3, cmd::kFirst, 1, true, false},
        {"menu first", 4, false, 3, 32782, 1, true, false},
        {"last stops the advance", 4, false, 2, cmd::kLast, 4, true, false},
        {"menu last", 4, false, 2, 32783, 4, true, false},
        {"stop", 4, false, 2, cmd::kStop, 2, true, false},
        {"menu stop", 4, false, 2, 32784, 2, true, false},
    };
    for (const NavCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rig t;
        t.settings.wrap = c.wrap;
        t.MakeShow(c.entries);
        t.Start();
        // Ticks walk the show from entry 1 to the start index, so startAt must not be above the
        // number of entries: without wrap the timer would stop at the end and this loop would not
        // finish.
        while (t.engine.CurrentIndex() < c.startAt)
            t.Tick();
        t.Command(c.command);
        EXPECT_EQ(t.engine.CurrentIndex(), c.index);
        EXPECT_EQ(t.engine.Forward(), c.forward);
        EXPECT_EQ(t.timer.Armed(), c.timerArmed);
        if (c.timerArmed) {
            EXPECT_EQ(t.timer.ArmedMs(), 5000) << "a step arms a full interval";
        }
    }
}

// A step back sets the direction for the timer as well. Of three entries, backward from 1 wraps to
// 3, the tick then goes to 2 and not to 1, and the preload asks for 1, the next entry in that
// direction.
TEST_F(EngineTest, BackwardDirectionCarriesIntoTheTimer) {
    settings.wrap = 1;
    MakeShow(3);
    Start();
    Command(cmd::kBackward); // 1 -> 3 with wrap
    EXPECT_EQ(engine.CurrentIndex(), 3);
    Tick();
    EXPECT_EQ(engine.CurrentIndex(), 2);
    // The preload follows the direction too: entry 1 is ready before it is due.
    EXPECT_EQ(loader.loads.back().index, 1);
}

// The loader calls back in the middle of a load, the way a user could act while a picture is being
// read. Steps and the wheel must be dropped there, since they would change the index under the
// running load, while stop gets through.
TEST_F(EngineTest, NavigationIsIgnoredWhilePreloadingButStopWorks) {
    MakeShow(4);
    Start();
    ASSERT_TRUE(timer.Armed());
    int reentered = 0;
    loader.duringLoad = [&] {
        // The commands are sent during the first load alone, and the counter goes on counting. It
        // stays at 1 below because entry 2 comes from the cache and just entry 3 is loaded; a step
        // that slipped through would cause more loads.
        if (reentered++)
            return;
        for (int id :
             {cmd::kForward, cmd::kBackward, cmd::kFirst, cmd::kLast, 32780, 32781, 32782, 32783})
            engine.OnCommand(id);
        engine.OnWheel(120);
        EXPECT_FALSE(engine.NavigationEnabled());
        engine.OnCommand(cmd::kStop);
    };
    Command(cmd::kForward); // shows 2 from the cache, then preloads 3
    EXPECT_EQ(engine.CurrentIndex(), 2);
    EXPECT_EQ(reentered, 1);
    EXPECT_TRUE(engine.NavigationEnabled());
    EXPECT_FALSE(timer.Armed()) << "Stop works while a picture loads";
    EXPECT_FALSE(host.Logged("wait")) << "a loader answering at once needs no wait cursor";
}

// With three entries, two ticks lead to the last one and the third meets the end. Wrap goes on at
// entry 1, auto exit posts the OK command that Pump records, and without either the timer is
// killed while the picture stays.
TEST_F(EngineTest, EndOfShowOutcomes) {
    struct Case {
        const char* name;
        bool wrap;
        bool autoExit;
        int indexAfter;
        bool closed;
        bool timerArmed;
    };
    const Case cases[] = {
        {"wrap continues at the first entry", true, false, 1, false, true},
        {"auto exit closes the window", false, true, 3, true, false},
        {"without either the last picture stays", false, false, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig t;
        t.settings.wrap = c.wrap;
        t.settings.autoExit = c.autoExit;
        t.MakeShow(3);
        t.Start();
        t.Tick();
        t.Tick();
        ASSERT_EQ(t.engine.CurrentIndex(), 3);
        EXPECT_FALSE(t.closedByOk);
        t.Tick();
        EXPECT_EQ(t.engine.CurrentIndex(), c.indexAfter);
        EXPECT_EQ(t.closedByOk, c.closed);
        EXPECT_EQ(t.timer.Armed(), c.timerArmed);
        EXPECT_FALSE(t.engine.ShowingEndPicture()) << "the timer never shows the end picture";
    }
}

TEST_F(EngineTest, OneEntryWithWrapShowsItAgainAndRestartsItsSound) {
    settings.wrap = 1;
    MakeShow(1);
    Start();
    Tick();
    Tick();
    EXPECT_EQ(engine.CurrentIndex(), 1);
    // One start and two ticks each start the sound anew, although the entry does not change. The
    // picture is not loaded again for that.
    EXPECT_EQ(sound.started, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(loader.loads.size(), 1u) << "the one picture stays in the cache";
}

TEST_F(EngineTest, EndPictureAfterTheLastEntry) {
    MakeShow(2);
    dir.Write("ShowEnd.JPG", "x"); // found ignoring case, in the working directory
    Start();
    Tick();
    ASSERT_EQ(engine.CurrentIndex(), 2);
    // The timer has run out here and does not go to the end picture by itself. It takes a step by
    // hand, the command below, to get there.
    Tick(); // the timer stops at the end
    EXPECT_FALSE(engine.ShowingEndPicture());
    info.open = true;

    Command(cmd::kForward);
    EXPECT_TRUE(engine.ShowingEndPicture());
    // The end picture has the index after the last entry, 3 in a show of two, so a step back from
    // it leads to entry 2 in the ordinary way.
    EXPECT_EQ(engine.CurrentIndex(), 3);
    EXPECT_EQ(ShownName(), "ShowEnd.JPG");
    EXPECT_FALSE(info.open) << "the end picture closes the info window";
    EXPECT_TRUE(timer.Armed());

    Tick(); // finds the end again and stops
    EXPECT_EQ(engine.CurrentIndex(), 3);
    EXPECT_FALSE(timer.Armed());

    Command(cmd::kBackward);
    EXPECT_EQ(engine.CurrentIndex(), 2);
    EXPECT_EQ(ShownName(), "b.jpg");
}

// A picture that fails to load counts as an entry like the others: the index moves to it, the slot
// is null, the timer runs on, and the next tick leaves it for the following one.
TEST_F(EngineTest, MissingPictureShowsAnEmptyAreaAndTheShowGoesOn) {
    MakeShow(3);
    loader.failing.insert("b.jpg");
    Start();
    Tick();
    EXPECT_EQ(engine.CurrentIndex(), 2);
    EXPECT_EQ(engine.CurrentSlot(), nullptr);
    // Loaded once as the preload, once more after the miss cleared the cache.
    int attempts = 0;
    for (const auto& l : loader.loads)
        attempts += l.index == 2;
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(timer.Armed());
    Tick();
    EXPECT_EQ(engine.CurrentIndex(), 3);
    EXPECT_EQ(ShownName(), "c.jpg");
}

// A picture that cannot be shown is reported, with why, where the show asks
// for errors and where it is the one picture the user opened; once per
// picture, the show holding still while the message waits.
TEST(EngineRefusals, ReportedWhereTheShowAsksForErrors) {
    // The name of the failing file holds angle brackets as in markup, and the message must show it
    // unchanged. The first row overrides the member default with a file that is not in the show,
    // so there nothing fails and nothing may be said.
    const struct {
        const char* name;
        bool showError;
        bool single;
        int messages;
        const char* failing = "<h2>b<h2>.jpg";
    } cases[] = {
        {"a picture that loads says nothing", true, true, 0, "other.jpg"},
        {"a show without SHOWERROR keeps quiet", false, false, 0},
        {"a show with SHOWERROR says it once", true, false, 1},
        {"the one picture the user opened", false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig t;
        t.settings.showError = c.showError ? 1 : 0;
        t.loader.failing.insert(c.failing);
        bool suspendedWhileAsking = false;
        // Runs at the moment the message is shown, which is the one time the suspended state can
        // be seen: it is taken back before the step returns, as checked after the loop of steps.
        t.host.messages.onShow = [&] { suspendedWhileAsking = t.engine.TimerSuspended(); };
        if (c.single) {
            t.dir.Write("<h2>b<h2>.jpg", "x");
            t.settings.imageInfoType = 0;
            t.settings.imageInfo = t.dir / "<h2>b<h2>.jpg";
            t.Open();
            t.Start();
        } else {
            t.MakeShow({"a.jpg", "<h2>b<h2>.jpg", "c.jpg"});
            t.Start();
            // The tick goes to the bad picture and reports it; back and forward then reach it a
            // second time. With SHOWERROR set the count must still be 1, which shows that the
            // report is remembered for the picture.
            t.Tick();
            t.Command(cmd::kBackward);
            t.Command(cmd::kForward);
        }
        ASSERT_EQ(static_cast<int>(t.host.messages.shown.size()), c.messages)
            << testing::PrintToString(t.host.messages.Texts());
        EXPECT_FALSE(t.engine.TimerSuspended());
        if (c.messages == 0)
            continue;
        const std::string& text = t.host.messages.shown[0].text;
        EXPECT_NE(text.find("<h2>b<h2>.jpg"), std::string::npos) << text;
        EXPECT_NE(text.find("the picture is damaged or cut off"), std::string::npos) << text;
        EXPECT_EQ(t.host.messages.shown[0].icon, kit::MessageIcon::Error);
        EXPECT_TRUE(suspendedWhileAsking);
    }
}

// With a timer of 0 the fake timer must not receive a single call, not even a kill, and steps by
// hand do not start it either.
TEST_F(EngineTest, TimerZeroNeverAdvancesByItself) {
    settings.timer = 0;
    MakeShow(3);
    Start();
    EXPECT_FALSE(engine.TimerOn());
    EXPECT_TRUE(timer.calls.empty());
    Command(cmd::kForward);
    Command(cmd::kForward);
    EXPECT_EQ(engine.CurrentIndex(), 3);
    EXPECT_TRUE(timer.calls.empty());
}

// Seconds become milliseconds with 60000 as the upper limit: 60 and 65 both give 60000. A negative
// value counts as on and also gives the limit, while 0 alone is off. The same engine takes the
// settings repeatedly, so a later ApplySettings replaces the earlier interval.
TEST_F(EngineTest, TimerValuesAboveAMinutePlayAsAMinute) {
    const std::pair<int, int> cases[] = {{1, 1000}, {60, 60000}, {65, 60000}, {-1, 60000}, {0, 0}};
    for (auto [seconds, interval] : cases) {
        SCOPED_TRACE(seconds);
        settings.timer = seconds;
        engine.ApplySettings(settings);
        EXPECT_EQ(engine.Interval(), interval);
        EXPECT_EQ(engine.TimerOn(), seconds != 0);
    }
}

// Type 0 with a file makes a show of one entry, reported at the window start by the log entry that
// turns navigation off, before anything is painted.
TEST_F(EngineTest, SinglePictureModeDisablesTheNavigationButtons) {
    dir.Write("one.jpg", "x");
    settings.imageInfoType = 0;
    settings.imageInfo = dir / "one.jpg";
    Open();
    EXPECT_TRUE(engine.SinglePictureMode());
    EXPECT_TRUE(host.Logged("nav off"));
    Start();
    EXPECT_EQ(engine.EntryCount(), 1);
    EXPECT_EQ(ShownName(), "one.jpg");
}

// The limit counts from the last accepted step. The event after 200 ms is dropped and does not
// restart the count, so the one at 400 ms is taken; had the dropped one counted, just 200 ms would
// have passed. Positive values go forward, negative ones back.
TEST_F(EngineTest, WheelStepsAtMostOnceIn333Milliseconds) {
    MakeShow(5);
    Start();
    engine.OnWheel(120);
    clock.now += 200;
    engine.OnWheel(120);
    EXPECT_EQ(engine.CurrentIndex(), 2);
    clock.now += 200; // 400 ms after the accepted one
    engine.OnWheel(120);
    EXPECT_EQ(engine.CurrentIndex(), 3);
    clock.now += 334;
    engine.OnWheel(-120);
    EXPECT_EQ(engine.CurrentIndex(), 2);
}

// --- videos -----------------------------------------------------------------

TEST_F(EngineTest, VideoHoldsTheAdvanceUntilItEnds) {
    MakeShow({"a.jpg", "b.avi", "c.jpg"});
    host.videoWidth = 1000;
    host.videoHeight = 300;
    host.area = {13, 13, 613, 413}; // 600 x 400
    Start();
    Tick();
    ASSERT_EQ(engine.CurrentIndex(), 2);
    EXPECT_TRUE(engine.VideoPlaying());
    EXPECT_EQ(engine.CurrentSlot(), nullptr) << "a video paints no picture";
    // The video is 1000 wide and the area 600, so the width is cut to the area, 13 to 613. The
    // height of 300 fits into 400 and is kept, 55 to 355.
    EXPECT_EQ(host.videoRect, (Rect{13, 55, 613, 355})) << "shrunk to the area width";
    EXPECT_TRUE(host.Logged("show bar"));
    EXPECT_TRUE(host.Logged("play video"));
    EXPECT_EQ(timer.ArmedMs(), 5000);

    // The video starts with the usual 5000 ms. The first tick that finds it playing switches to
    // the poll of 1000 ms, and the second repeats that; the index does not move.
    Tick();
    Tick();
    EXPECT_EQ(engine.CurrentIndex(), 2) << "holds while the video plays";
    EXPECT_EQ(timer.ArmedMs(), 1000);

    // The end of the video just marks it as finished; neither the step nor the clean-up happens
    // here. The next tick does both, so the last frame can stay until then.
    Command(kGlimmoraCommands.videoEnded);
    EXPECT_TRUE(engine.VideoFinished());
    host.log.clear();
    Tick();
    EXPECT_FALSE(engine.VideoPlaying());
    EXPECT_EQ(engine.CurrentIndex(), 3);
    // The order is part of the rule: the control bar is hidden first, then the video is destroyed,
    // and then the area is updated. The log was cleared before the tick so that these are its
    // first entries.
    EXPECT_EQ((std::vector<std::string>(host.log.begin(), host.log.begin() + 3)),
              (std::vector<std::string>{"hide bar", "destroy video", "update"}));
}

// Play and restart both begin with a pause, so they work alike whether the video is running or
// standing. Once the video is closed the same commands must not reach the window at all.
TEST_F(EngineTest, VideoButtons) {
    MakeShow({"a.avi", "b.jpg"});
    Start();
    ASSERT_TRUE(engine.VideoPlaying());
    const std::pair<int, std::vector<std::string>> cases[] = {
        {cmd::kVideoPlay, {"pause video", "play video"}},
        {cmd::kVideoPause, {"pause video"}},
        {cmd::kVideoRestart, {"pause video", "rewind video", "play video"}},
    };
    for (const auto& [id, expected] : cases) {
        host.log.clear();
        Command(id);
        EXPECT_EQ(host.log, expected) << id;
    }
    timer.calls.clear();
    Command(cmd::kVideoClose);
    EXPECT_FALSE(engine.VideoPlaying());
    // Closing the video does not wait out the interval: the timer is set to 100 ms, so that the
    // next tick moves the show on almost at once.
    EXPECT_EQ(timer.calls, (std::vector<std::string>{"kill", "set 100"}));
    Tick();
    EXPECT_EQ(engine.CurrentIndex(), 2);

    host.log.clear();
    for (int id : {cmd::kVideoPlay, cmd::kVideoPause, cmd::kVideoRestart})
        Command(id);
    EXPECT_TRUE(host.log.empty()) << "no video, nothing to do";
}

// A video that does not open must not count as playing, or the ticks would hold for an end that
// never comes. The entry keeps its place for one interval and the next tick steps on.
TEST_F(EngineTest, VideoThatCannotOpenIsSkippedAtTheNextTick) {
    MakeShow({"a.jpg", "b.avi", "c.jpg"});
    host.videoOpens = false;
    Start();
    Tick();
    EXPECT_EQ(engine.CurrentIndex(), 2);
    EXPECT_FALSE(engine.VideoPlaying());
    EXPECT_FALSE(host.Logged("show bar"));
    Tick();
    EXPECT_EQ(engine.CurrentIndex(), 3);
}

TEST_F(EngineTest, NavigationClosesAPlayingVideo) {
    MakeShow({"a.avi", "b.jpg"});
    Start();
    ASSERT_TRUE(engine.VideoPlaying());
    EXPECT_EQ(timer.calls, (std::vector<std::string>{"set 5000"}))
        << "the video arms the timer; the start does not arm it twice";
    Command(cmd::kForward);
    EXPECT_FALSE(engine.VideoPlaying());
    EXPECT_TRUE(host.Logged("destroy video"));
    EXPECT_EQ(ShownName(), "b.jpg");
}

TEST_F(EngineTest, VideoRefreshesAnOpenInfoWindow) {
    MakeShow({"a.jpg", "b.avi"});
    Start();
    info.open = true;
    host.queue.clear();
    Command(cmd::kForward);
    // Looked up in the log and not in the queue, because Command pumps until the queue is empty
    // and has already taken the posted number off.
    EXPECT_TRUE(host.Logged("post 104"));
}

// --- start: password and guard ------------------------------------------------

TEST_F(EngineTest, StartOpensProtectedPicturesOnlyBehindAWorkingGuard) {
    using player::GuardStatus;
    const std::string missing = kit::StringTable(kit::Program::Glimmora).Text(218);
    const std::string wayland = player::kGuardWaylandText;
    const std::string hookFailed = player::kGuardHookFailedText;
    // The field asks says whether the password dialog is expected, password is what the engine
    // must hold after the start, and message is the one text shown, empty for none. The stored
    // value goes into opt2, and opt1 asks for the guard.
    struct Case {
        const char* name;
        std::vector<std::string> files;
        int opt1;
        GuardStatus status;
        std::string stored;
        bool asks;
        std::string password;
        std::string message;
    };
    // With opt1 set, a protected picture and a guard that is not hooked, the password stays empty
    // even where one is stored, no dialog appears and one message says why. Without opt1 the guard
    // status plays no part. A show of plain pictures stays quiet about a failed guard, because
    // nothing in it depends on one.
    const Case cases[] = {
        {"plain pictures", {"a.jpg"}, 0, GuardStatus::Hooked, "", false, "", ""},
        {"scrambled without password", {"a.xgs"}, 0, GuardStatus::Hooked, "", false, "", ""},
        {"protected, nothing stored",
         {"a.jpg", "b.XGP"},
         0,
         GuardStatus::Hooked,
         "",
         true,
         "typed",
         ""},
        {"protected, stored password",
         {"b.xgp"},
         0,
         GuardStatus::Hooked,
         "secret",
         false,
         "secret",
         ""},
        {"protected, no guard asked on Wayland",
         {"b.xgp"},
         0,
         GuardStatus::WaylandSession,
         "s",
         false,
         "s",
         ""},
        {"protected, guard hooked", {"b.xgp"}, 1, GuardStatus::Hooked, "", true, "typed", ""},
        {"protected, guard missing",
         {"b.xgp"},
         1,
         GuardStatus::LibraryMissing,
         "s",
         false,
         "",
         missing},
        {"protected, Wayland session",
         {"a.jpg", "b.xgp"},
         1,
         GuardStatus::WaylandSession,
         "s",
         false,
         "",
         wayland},
        {"protected, hook failed",
         {"b.xgp"},
         1,
         GuardStatus::HookFailed,
         "",
         false,
         "",
         hookFailed},
        // Nothing in these shows needs the guard: they play, and nothing closes unsaid.
        {"plain, guard missing", {"a.jpg"}, 1, GuardStatus::LibraryMissing, "", false, "", ""},
        {"plain, Wayland session", {"a.jpg"}, 1, GuardStatus::WaylandSession, "", false, "", ""},
        {"plain, hook failed", {"a.jpg"}, 1, GuardStatus::HookFailed, "", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig t;
        t.settings.opt1 = c.opt1;
        t.settings.opt2 = c.stored;
        t.guard.status = c.status;
        t.MakeShow(c.files);
        t.Start();
        // Whether the guard is tried depends on opt1 alone and not on the files: a plain show with
        // opt1 hooks once too.
        EXPECT_EQ(t.guard.hooks, c.opt1 ? 1 : 0);
        EXPECT_EQ(t.host.Logged("ask password"), c.asks);
        EXPECT_EQ(t.engine.Password(), c.password);
        // An ASSERT, as the next lines read the first message and would otherwise index an empty
        // list.
        ASSERT_EQ(t.host.messages.shown.size(), c.message.empty() ? 0u : 1u);
        if (!c.message.empty()) {
            EXPECT_EQ(t.host.messages.shown[0].text, c.message);
        }
        EXPECT_FALSE(t.host.Logged("close"));
        // The show goes on with its first picture; protected loads get the show password.
        EXPECT_FALSE(t.loader.loads.empty());
        for (const auto& l : t.loader.loads)
            EXPECT_EQ(l.password, c.password);
    }
    // The missing library is named by the file the user has to look for on this system.
    EXPECT_NE(missing.find("\"libGlimm.so\" must be located"), std::string::npos) << missing;
    // The text comes from the string table and must not name the library in the Windows manner.
    EXPECT_EQ(missing.find(".dll"), std::string::npos) << missing;
}

TEST_F(EngineTest, CancelledPasswordLeavesItEmpty) {
    host.passwordOk = false;
    MakeShow({"a.xgp"});
    Start();
    EXPECT_TRUE(host.Logged("ask password"));
    EXPECT_EQ(engine.Password(), "");
}

TEST_F(EngineTest, InfoAutoOpenOpensTheInfoWindowAtTheStart) {
    settings.infoAutoOpen = 1;
    MakeShow(2);
    Start();
    EXPECT_EQ(info.opened, 1);
}

// A show that begins with a video has the most to give back on closing: the timer, the guard, the
// info window, the sound, the video and the captured mouse. Leaving one out would let it outlive
// the window.
TEST_F(EngineTest, ClosingReleasesEverything) {
    MakeShow({"a.avi"});
    Start();
    engine.OnClose();
    EXPECT_FALSE(timer.Armed());
    EXPECT_EQ(guard.unhooks, 1);
    EXPECT_TRUE(info.destroyed);
    EXPECT_TRUE(sound.stopped);
    EXPECT_FALSE(engine.VideoPlaying());
    EXPECT_TRUE(host.Logged("release mouse"));
}

// ApplySettings is left out on purpose and the services are attached by hand, since Open would
// supply settings. The engine then has no show to run and asks the window to close.
TEST_F(EngineTest, WindowWithoutSettingsClosesAtOnce) {
    engine.Attach({&timer, &clock, &loader, &host, &sound, &info, &guard});
    engine.WindowStart();
    EXPECT_TRUE(host.Logged("close"));
}

// --- Timer Settings --------------------------------------------------------------

TEST_F(EngineTest, TimerSettingsOutcomes) {
    struct Case {
        const char* name;
        int timerBefore;
        bool ok;
        TimerSettingsValues answer;
        std::vector<std::string> timerCalls;
        bool timerOnAfter;
        int intervalAfter;
    };
    const Case cases[] = {
        {"cancel changes nothing", 5, false, {false, 9, true, true}, {}, true, 5000},
        {"same values", 5, true, {true, 5, false, false}, {}, true, 5000},
        {"new interval restarts",
         5,
         true,
         {true, 9, false, false},
         {"kill", "set 9000"},
         true,
         9000},
        {"switched off stops", 5, true, {false, 9, false, false}, {"kill"}, false, 5000},
        {"switched on starts", 0, true, {true, 7, false, false}, {"set 7000"}, true, 7000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig t;
        t.settings.timer = c.timerBefore;
        t.MakeShow(3);
        t.Start();
        // The fake dialog checks from inside that the show is suspended while it is open, and then
        // puts the answer of the row into the values.
        t.host.timerDialog = [&](TimerSettingsValues& v) {
            EXPECT_TRUE(t.engine.TimerSuspended());
            v = c.answer;
            return true;
        };
        // Without a dialog function the fake host behaves as if the user had cancelled, so the
        // answer of that row must have no effect.
        if (!c.ok)
            t.host.timerDialog = nullptr;
        t.timer.calls.clear();
        t.Command(kGlimmoraCommands.timerSettings);
        EXPECT_EQ(t.timer.calls, c.timerCalls);
        EXPECT_EQ(t.engine.TimerOn(), c.timerOnAfter);
        EXPECT_EQ(t.engine.Interval(), c.intervalAfter);
        EXPECT_FALSE(t.engine.TimerSuspended());
        // On OK the two options go to different places: wrap is kept in the engine, while the
        // pause flag is written back to the settings, from where the ticks read it.
        if (c.ok) {
            EXPECT_EQ(t.engine.Wrap(), c.answer.endlessLoop);
            EXPECT_EQ(t.settings.infoTextStopTimer, c.answer.pauseWithInfo ? 1 : 0);
        }
    }
}

// No dialog function is set, so the dialog counts as cancelled; the host has still noted the
// values it was opened with. A timer that is off is shown with 0 seconds.
TEST_F(EngineTest, TimerSettingsOpensWithTheRunState) {
    settings.timer = 0;
    settings.wrap = 1;
    settings.infoTextStopTimer = 1;
    MakeShow(2);
    Start();
    Command(kGlimmoraCommands.timerSettings);
    EXPECT_FALSE(host.shownTimerValues.timerOn);
    EXPECT_EQ(host.shownTimerValues.seconds, 0);
    EXPECT_TRUE(host.shownTimerValues.endlessLoop);
    EXPECT_TRUE(host.shownTimerValues.pauseWithInfo);
}

TEST_F(EngineTest, AuthoringProgramUsesItsOwnNumbers) {
    ShowEngine authoring(PlayerProgram::Montarra());
    MakeShow(3);
    authoring.ApplySettings(settings);
    authoring.AssemblePlayList(host.messages);
    authoring.Attach({&timer, &clock, &loader, &host, &sound, &info, &guard});
    authoring.WindowStart();
    // Pump would hand the posted commands to the engine of the rig, which shares these fakes. The
    // second engine therefore gets its start command directly in the next line.
    authoring.OnPainted(false);
    authoring.OnCommand(cmd::kStartShow);
    // The result of OnCommand says whether the number belongs to this program. 32795 steps to
    // entry 2, while 32780, a forward command in the other program, is turned down and leaves the
    // index alone.
    EXPECT_TRUE(authoring.OnCommand(32795));
    EXPECT_EQ(authoring.CurrentIndex(), 2);
    EXPECT_FALSE(authoring.OnCommand(32780)) << "the player's number is not the authoring one";
    EXPECT_TRUE(authoring.OnCommand(32797));
    EXPECT_EQ(authoring.CurrentIndex(), 1);
}

} // namespace

// The picture worker answers when the test says so: late, out of order,
// failed, or not at all because the show moved on.
class LateEngineTest : public EngineTest {
protected:
    // From here on the loader just notes each request, and the picture arrives when the test calls
    // Answer with its index. An engine that waits can thus be examined at each stage.
    void SetUp() override { loader.answerLater = true; }
    bool WaitTimerArmed() const { return timer.pending.count(kWaitCursorTimerId) != 0; }
};

TEST_F(LateEngineTest, APictureComingLateIsShownWhenItComesAndTheIntervalStartsThen) {
    MakeShow(3);
    Start();
    ASSERT_NE(loader.LatestAsk(1), nullptr);
    EXPECT_TRUE(loader.LatestAsk(1)->onScreen);
    EXPECT_TRUE(engine.WaitingForPicture());
    EXPECT_EQ(engine.CurrentSlot(), nullptr);
    EXPECT_FALSE(timer.Armed()) << "the interval counts from when the picture is on screen";
    EXPECT_FALSE(host.Logged("wait")) << "no wait cursor before 150 ms";
    ASSERT_TRUE(WaitTimerArmed());
    EXPECT_EQ(timer.pending.at(kWaitCursorTimerId), 150);

    // The wait cursor timer fires once: the engine shows the cursor and removes the timer. If the
    // picture comes before the 150 ms are over, the cursor does not appear at all.
    engine.OnTimer(kWaitCursorTimerId);
    EXPECT_TRUE(host.Logged("wait"));
    EXPECT_FALSE(WaitTimerArmed());

    // Cleared so that the repaint and the arrow cursor found below can only come from the answer.
    host.log.clear();
    ASSERT_TRUE(loader.Answer(1));
    EXPECT_FALSE(engine.WaitingForPicture());
    EXPECT_EQ(ShownName(), "a.jpg");
    EXPECT_TRUE(host.Logged("repaint"));
    EXPECT_TRUE(host.Logged("arrow"));
    EXPECT_EQ(timer.ArmedMs(), 5000);
    EXPECT_EQ(sound.started, (std::vector<int>{1}));

    // Painted: the next one is asked for ahead, not for the screen, and no
    // wait cursor is promised for it.
    Pump();
    ASSERT_NE(loader.LatestAsk(2), nullptr);
    EXPECT_FALSE(loader.LatestAsk(2)->onScreen);
    EXPECT_FALSE(WaitTimerArmed());
    ASSERT_TRUE(loader.Answer(2));
    EXPECT_EQ(ShownName(), "a.jpg") << "a picture read ahead waits for its step";
    Command(cmd::kForward);
    EXPECT_EQ(ShownName(), "b.jpg");
    EXPECT_FALSE(engine.WaitingForPicture()) << "read ahead: shown at once";
}

TEST_F(LateEngineTest, KeysStayLiveAndASecondStepGoesOnAndCancelsTheFirst) {
    MakeShow(4);
    Start();
    loader.Answer(1);
    Pump();
    const auto* ahead = loader.LatestAsk(2);
    ASSERT_NE(ahead, nullptr);
    // The ticket is copied now because the next step makes a second request for the same entry,
    // which LatestAsk(2) then returns. Requests are cancelled by ticket, so the two can be told
    // apart although the index is the same.
    const std::uint64_t aheadTicket = ahead->ticket;

    // Right while 2 is still being decoded: the show waits for it, with the
    // picture on screen left there.
    Command(cmd::kForward);
    // The index moves at the step and not when the picture comes. For a while CurrentIndex and the
    // picture on screen belong to different entries, and further steps count from the index.
    EXPECT_EQ(engine.CurrentIndex(), 2);
    EXPECT_EQ(ShownName(), "a.jpg");
    ASSERT_TRUE(engine.WaitingForPicture());
    const std::uint64_t forTwo = loader.LatestAsk(2)->ticket;
    EXPECT_TRUE(loader.LatestAsk(2)->onScreen);
    EXPECT_TRUE(loader.cancelled.count(aheadTicket))
        << "the read-ahead request is replaced by the one for the screen";

    // A second Right during that decode goes one further and cancels it.
    Command(cmd::kForward);
    EXPECT_EQ(engine.CurrentIndex(), 3);
    EXPECT_TRUE(loader.cancelled.count(forTwo));
    ASSERT_NE(loader.LatestAsk(3), nullptr);

    // 2 comes anyway, after it was given up: nothing changes.
    host.log.clear();
    ASSERT_TRUE(loader.Answer(2));
    EXPECT_EQ(ShownName(), "a.jpg");
    EXPECT_FALSE(host.Logged("repaint"));
    EXPECT_TRUE(engine.WaitingForPicture());

    ASSERT_TRUE(loader.Answer(3));
    EXPECT_EQ(ShownName(), "c.jpg");
    EXPECT_EQ(timer.ArmedMs(), 5000);
    // Entry 2 has no sound here: a sound starts when its picture comes on screen, and 2 was passed
    // over while it was still awaited.
    EXPECT_EQ(sound.started, (std::vector<int>{1, 3}));
}

TEST_F(LateEngineTest, SteppingBackToAPictureAtHandGivesUpTheWait) {
    MakeShow(4);
    Start();
    loader.Answer(1);
    Pump();
    // With 2 read ahead, the step to it shows it at once, and the paint after it asks for 3. That
    // request is still open when the next step wants 3 on the screen.
    loader.Answer(2); // read ahead
    Command(cmd::kForward);
    EXPECT_EQ(ShownName(), "b.jpg");
    Pump();
    Command(cmd::kForward); // 3 asked, not there yet
    ASSERT_TRUE(engine.WaitingForPicture());
    engine.OnTimer(kWaitCursorTimerId);
    EXPECT_TRUE(host.Logged("wait"));
    const std::uint64_t forThree = loader.LatestAsk(3)->ticket;

    host.log.clear();
    // Entry 2 is still the picture on screen, so going back needs no new decode. The engine must
    // then clear up the whole wait: the request for 3, the wait cursor and the waiting state.
    Command(cmd::kBackward);
    EXPECT_EQ(engine.CurrentIndex(), 2);
    EXPECT_EQ(ShownName(), "b.jpg");
    EXPECT_FALSE(engine.WaitingForPicture());
    EXPECT_TRUE(loader.cancelled.count(forThree));
    EXPECT_TRUE(host.Logged("arrow")) << "the wait cursor goes with the wait";
    EXPECT_EQ(timer.ArmedMs(), 5000);
}

TEST_F(LateEngineTest, APictureThatFailsLateIsReportedAndTheShowGoesOn) {
    settings.showError = 1;
    loader.failing = {"b.jpg"};
    MakeShow(3);
    Start();
    loader.Answer(1);
    Pump();
    Command(cmd::kForward); // 2 was asked ahead; now it is wanted on screen
    ASSERT_TRUE(engine.WaitingForPicture());
    // The entry is known to the engine as awaited, but a failure can be reported no earlier than
    // its answer.
    EXPECT_TRUE(host.messages.shown.empty());
    ASSERT_TRUE(loader.Answer(2));
    EXPECT_EQ(engine.CurrentSlot(), nullptr);
    ASSERT_EQ(host.messages.shown.size(), 1u);
    EXPECT_NE(host.messages.shown[0].text.find("b.jpg"), std::string::npos);
    EXPECT_EQ(timer.ArmedMs(), 5000) << "the failed entry stays its interval, as before";
    Tick();
    // The tick above has moved the index to 3, and its picture is answered late as well. The
    // failure of 2 thus leaves the asking in working order.
    ASSERT_TRUE(loader.Answer(3));
    EXPECT_EQ(ShownName(), "c.jpg");
}

TEST_F(LateEngineTest, ClosingDuringADecodeCancelsItAndALateAnswerIsIgnored) {
    MakeShow(3);
    Start();
    const std::uint64_t ticket = loader.LatestAsk(1)->ticket;
    engine.OnClose();
    EXPECT_TRUE(loader.cancelled.count(ticket));
    EXPECT_FALSE(engine.WaitingForPicture());
    EXPECT_FALSE(WaitTimerArmed());
    host.log.clear();
    // The worker may be past the point where a cancel reaches it. Its answer must then find an
    // engine that neither shows the picture nor repaints nor starts a timer for a window that is
    // gone.
    loader.Answer(1);
    EXPECT_EQ(engine.CurrentSlot(), nullptr);
    EXPECT_FALSE(host.Logged("repaint"));
    EXPECT_FALSE(timer.Armed());
}

// Transitions: the engine owns their time; the window only draws them.
class EngineTransitionTest : public EngineTest {
protected:
    // Called before MakeShow, so that the settings are complete when Open applies them.
    void UseTransition(int kind, int ms = 800) {
        settings.transition = kind;
        settings.transTime = ms;
    }
    bool TransitionTimerSet() const { return timer.pending.count(kTransitionTimerId) != 0; }
    void EndTransition() {
        ASSERT_TRUE(TransitionTimerSet()) << "no transition to end";
        // The clock is moved by the pending length before the timer fires. Progress is computed
        // from the clock and the end comes from the timer, so both must agree. Pump then delivers
        // the final paint, after which the next entry is read ahead.
        clock.now += static_cast<std::uint32_t>(timer.pending.at(kTransitionTimerId));
        engine.OnTimer(kTransitionTimerId);
        Pump();
    }
};

TEST_F(EngineTransitionTest, StartsAtTheStepAndTheIntervalRunsFromItsEnd) {
    UseTransition(1, 800);
    MakeShow(3);
    Start();
    EXPECT_FALSE(engine.Transition().Running()) << "the first picture comes in with a cut";
    EXPECT_EQ(timer.ArmedMs(), 5000);

    Tick();
    EXPECT_EQ(ShownName(), "b.jpg");
    EXPECT_EQ(host.transitionsBegun, 1);
    ASSERT_TRUE(engine.Transition().Running());
    EXPECT_EQ(engine.Transition().Kind(), show::TransitionKind::kCrossFade);
    EXPECT_EQ(timer.pending.at(kTransitionTimerId), 800);
    EXPECT_FALSE(timer.Armed()) << "the picture's interval has not begun";
    EXPECT_DOUBLE_EQ(engine.TransitionProgress(), 0.0);
    clock.now += 200;
    // 200 of 800 ms give 0.25. Together with the 600 ms added below the clock reaches exactly the
    // end of the transition.
    EXPECT_DOUBLE_EQ(engine.TransitionProgress(), 0.25);

    host.log.clear();
    clock.now += 600;
    engine.OnTimer(kTransitionTimerId);
    EXPECT_FALSE(engine.Transition().Running());
    EXPECT_FALSE(TransitionTimerSet());
    EXPECT_TRUE(host.Logged("repaint")) << "the picture is drawn standing";
    EXPECT_EQ(timer.ArmedMs(), 5000);
    EXPECT_EQ(sound.started, (std::vector<int>{1, 2})) << "the sound starts with the step";
}

TEST_F(EngineTransitionTest, AKeyFinishesTheTransitionAndStepsOn) {
    UseTransition(12);
    MakeShow(4);
    Start();
    Command(cmd::kForward);
    ASSERT_TRUE(engine.Transition().Running());
    // Setting 12 is not a fixed kind: it is worked out from the setting and the index of the
    // incoming entry. The test asks the same function, with 2 here and 3 after the next step, and
    // so needs no kind of its own.
    EXPECT_EQ(engine.Transition().Kind(), show::TransitionInto(12, 2));
    clock.now += 100;
    // A step 100 ms into the transition does not wait for the rest. The running one is finished at
    // once, c.jpg comes in with a new one from 0.0, and the interval stays unarmed until that has
    // ended.
    Command(cmd::kForward);
    EXPECT_EQ(ShownName(), "c.jpg");
    EXPECT_EQ(host.transitionsBegun, 2) << "the outgoing picture is the one that came in whole";
    ASSERT_TRUE(engine.Transition().Running());
    EXPECT_EQ(engine.Transition().Kind(), show::TransitionInto(12, 3));
    EXPECT_DOUBLE_EQ(engine.TransitionProgress(), 0.0);
    EXPECT_FALSE(timer.Armed());

    Command(cmd::kLast);
    EXPECT_EQ(ShownName(), "d.jpg");
    EXPECT_FALSE(engine.Transition().Running()) << "a jump cuts";
    EXPECT_FALSE(TransitionTimerSet());
}

TEST_F(EngineTransitionTest, ClosingEndsATransitionAtOnce) {
    UseTransition(7);
    MakeShow(3);
    Start();
    Tick();
    ASSERT_TRUE(engine.Transition().Running());
    engine.OnClose();
    EXPECT_FALSE(engine.Transition().Running());
    EXPECT_FALSE(TransitionTimerSet());
    EXPECT_FALSE(timer.Armed());
}

TEST_F(EngineTransitionTest, AHoldingSoundHoldsAfterTheTransition) {
    UseTransition(2);
    MakeShow(3);
    Start();
    Tick();
    // The hold begins while the transition runs and must not stop it from ending. The interval is
    // armed as usual after that, and the tick at its end is what meets the hold.
    engine.SetAdvanceAllowed(false); // a class B sound of b.jpg plays
    EndTransition();
    EXPECT_EQ(timer.ArmedMs(), 5000);
    Tick();
    EXPECT_EQ(ShownName(), "b.jpg") << "held while the sound plays";
    EXPECT_FALSE(engine.Transition().Running());
    engine.SetAdvanceAllowed(true);
    Tick();
    EXPECT_EQ(ShownName(), "c.jpg");
    EXPECT_TRUE(engine.Transition().Running());
}

TEST_F(EngineTransitionTest, VideosComeAndGoWithACut) {
    UseTransition(1);
    MakeShow({"a.jpg", "b.avi", "c.jpg"});
    Start();
    Tick();
    EXPECT_TRUE(engine.VideoPlaying());
    EXPECT_FALSE(engine.Transition().Running());
    // The count rises although no transition runs: the host is told at the beginning of the step,
    // while a.jpg is still on screen, and the video then cuts. On the way out of the video there
    // is no picture to start from, so the count stays at 1.
    EXPECT_EQ(host.transitionsBegun, 1) << "the picture was on screen as the step began";
    EXPECT_EQ(timer.ArmedMs(), 5000);
    Command(kGlimmoraCommands.videoEnded);
    Tick();
    EXPECT_EQ(ShownName(), "c.jpg");
    EXPECT_FALSE(engine.Transition().Running()) << "no picture to go from";
    EXPECT_EQ(host.transitionsBegun, 1);
    EXPECT_EQ(timer.ArmedMs(), 5000);
}

TEST_F(EngineTransitionTest, TheEndPictureComesInWithTheTransition) {
    UseTransition(3);
    MakeShow(2);
    dir.Write("showend.jpg", "x");
    Start();
    // The jump to entry 2 cuts, so the transition checked below can only belong to the step to the
    // end picture.
    Command(cmd::kLast);
    Command(cmd::kForward);
    EXPECT_TRUE(engine.ShowingEndPicture());
    ASSERT_TRUE(engine.Transition().Running());
    EXPECT_EQ(engine.Transition().Kind(), show::TransitionKind::kWipeFromLeft);
    EndTransition();
    EXPECT_TRUE(engine.ShowingEndPicture());
    Tick(); // finds the end and stops
    EXPECT_FALSE(timer.Armed());
    EXPECT_FALSE(engine.Transition().Running());
}

TEST_F(EngineTransitionTest, ASlowPictureDelaysTheTransitionInsteadOfShorteningIt) {
    UseTransition(1, 1000);
    MakeShow(3);
    Start();
    Command(cmd::kLast); // nothing ahead of the last picture is read
    // Set after the jump, so that just the loads from here on cost 700 ms on the fake clock. A
    // transition counted from the command would already stand at 0.7 of its 1000 ms; it must stand
    // at 0.0.
    loader.duringLoad = [this] { clock.now += 700; };
    Command(cmd::kBackward);
    ASSERT_TRUE(engine.Transition().Running());
    EXPECT_DOUBLE_EQ(engine.TransitionProgress(), 0.0) << "started once the picture was there";
    // Reading ahead could hold up the drawing, so entry 1, the next in this direction, is not
    // requested until the transition has ended.
    EXPECT_EQ(loader.loads.back().index, 2) << "nothing read ahead while it runs";
    EndTransition();
    EXPECT_EQ(loader.loads.back().index, 1) << "read ahead once it ended";
}

TEST_F(EngineTransitionTest, AShowWithoutTheSettingCutsAsBefore) {
    MakeShow(3);
    Start();
    Tick();
    EXPECT_EQ(ShownName(), "b.jpg");
    EXPECT_EQ(host.transitionsBegun, 0);
    EXPECT_FALSE(engine.Transition().Running());
    EXPECT_EQ(timer.ArmedMs(), 5000);
    EXPECT_EQ(timer.pending.count(kTransitionTimerId), 0u);
}

TEST(EngineMotionTest, MotionRunsOverTheIntervalFromTheTransitionsEnd) {
    struct Case {
        int motion;
        int transition;
        double expectedAtHalf; ///< progress half an interval after the picture stands whole
        double expectedLate;   ///< long after the interval (a sound holding the picture)
    };
    // In the rows with motion 0 and 3 the progress for b.jpg stays at 0.0 throughout; 1 and 2 run
    // over the interval. The row without a transition counts from the step itself.
    for (const Case c :
         {Case{0, 1, 0.0, 0.0}, Case{1, 1, 0.5, 1.0}, Case{2, 0, 0.5, 1.0}, Case{3, 1, 0.0, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "motion " << c.motion << " transition " << c.transition);
        Rig rig;
        rig.settings.transition = c.transition;
        rig.settings.transTime = 800;
        rig.settings.motion = c.motion;
        rig.MakeShow(3);
        rig.Start();
        rig.Tick();
        EXPECT_EQ(rig.ShownName(), "b.jpg");
        if (c.transition != 0) {
            ASSERT_TRUE(rig.engine.Transition().Running());
            rig.clock.now += 400;
            EXPECT_DOUBLE_EQ(rig.engine.MotionProgress(), 0.0) << "still while it comes in";
            // The second 400 ms complete the 800 of the transition. Its timer then ends it, and
            // the motion counts from this moment, not from the step.
            rig.clock.now += 400;
            rig.engine.OnTimer(kTransitionTimerId);
            rig.Pump();
        }
        // Half of the 5000 ms interval, hence 0.5. The 10000 ms added next bring it to 12500, far
        // beyond the interval, and the progress must stop at 1.0.
        rig.clock.now += 2500;
        EXPECT_DOUBLE_EQ(rig.engine.MotionProgress(), c.expectedAtHalf);
        rig.clock.now += 10000;
        EXPECT_DOUBLE_EQ(rig.engine.MotionProgress(), c.expectedLate);
    }
}

// The end picture is asked for like the others: the last picture stays until
// it comes, a step back before it comes cancels it, and one that comes is shown.
TEST_F(LateEngineTest, TheEndPictureComesFromTheWorkerLikeTheOthers) {
    MakeShow(2);
    dir.Write("showend.jpg", "x");
    Start();
    loader.Answer(1);
    Pump();
    loader.Answer(2);
    Command(cmd::kForward);
    ASSERT_EQ(ShownName(), "b.jpg");

    Command(cmd::kForward);
    // As with other entries the index moves at once, here to 3 for a show of two, while
    // ShowingEndPicture stays false until the picture itself has come.
    EXPECT_EQ(engine.CurrentIndex(), 3);
    const auto* end = loader.LatestAsk(3);
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->onScreen);
    EXPECT_EQ(FakeLoader::FileName(end->path), "showend.jpg");
    EXPECT_FALSE(engine.ShowingEndPicture());
    EXPECT_EQ(ShownName(), "b.jpg") << "the last picture stays until the end picture comes";

    // Back before it came: not wanted any more, and its late answer is ignored.
    const std::uint64_t first = end->ticket;
    Command(cmd::kBackward);
    EXPECT_EQ(engine.CurrentIndex(), 2);
    EXPECT_TRUE(loader.cancelled.count(first));
    loader.Answer(3);
    EXPECT_FALSE(engine.ShowingEndPicture());
    EXPECT_EQ(ShownName(), "b.jpg");

    // The late answer above was dropped and not kept, so this step has to ask again, and the
    // answer to the new request is the one that is shown.
    Command(cmd::kForward);
    ASSERT_TRUE(loader.Answer(3));
    EXPECT_TRUE(engine.ShowingEndPicture());
    EXPECT_EQ(ShownName(), "showend.jpg");
    EXPECT_FALSE(engine.WaitingForPicture());
}
