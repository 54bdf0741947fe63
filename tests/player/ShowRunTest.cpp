// A whole show run: loading window, the show's place, the settings checks
// and what is posted to the caller afterwards.

#include "player/core/ShowRun.h"
#include "kit/core/ShowPath.h"
#include "show/PlayList.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace player;

namespace {

// Runs RunShowSteps against a host that opens no window and logs each callback by name, so a test
// can compare both which steps happened and their order. The host also copies the working
// directory and play list details while its window callback runs, because the directory is
// restored afterwards and the engine ends with the run. The fixture supplies a temporary show
// folder, settings that point at it and scripted messages. Tests adjust these, call Run, then read
// the result, the log and the messages. The last test checks the end-of-show rule without a run.
class RecordingRunHost final : public ShowRunHost {
public:
    void ShowLoadingWindow() override { log.push_back("loading"); }
    void CloseLoadingWindow() override { log.push_back("loaded"); }
    void ApplyGeometry(show::CShowParam&) override { log.push_back("geometry"); }
    void RunWindow(ShowEngine& engine) override {
        log.push_back("window");
        cwdDuringShow = kit::CurrentDirectory();
        entries = engine.EntryCount();
        if (engine.EntryCount() > 0) {
            std::string line;
            engine.List().GetLine(0, line);
            firstEntry = line;
        }
    }
    void PostApplicationExit() override { log.push_back("exit"); }

    std::vector<std::string> log;
    std::string cwdDuringShow;
    int entries = 0;
    std::string firstEntry;
};

class ShowRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        start = kit::CurrentDirectory();
        dir.MakeFolder("show");
        settings.loaded = true;
        settings.imageInfoType = 1;
        settings.imageInfo = dir / "show";
    }
    void TearDown() override { testing_support::ChangeDirectory(start); }

    // Builds a new engine for each call, so two runs in one test share only settings, host and
    // messages.
    ShowRunResult Run(bool exitAfterShow = false,
                      PlayerProgram program = PlayerProgram::Glimmora()) {
        ShowEngine engine(program);
        return RunShowSteps(settings, dir / "show", exitAfterShow, engine, host, messages);
    }

    testing_support::TempDir dir;
    std::string start;
    show::CShowParam settings;
    RecordingRunHost host;
    testing_support::ScriptedMessages messages;
};

TEST_F(ShowRunTest, RunsWithoutMovingTheCurrentDirectory) {
    dir.Write("show/a.jpg", "x");
    dir.Write("show/b.jpg", "x");
    const ShowRunResult r = Run();
    EXPECT_TRUE(r.windowRan);
    EXPECT_EQ(host.log, (std::vector<std::string>{"loading", "geometry", "loaded", "window"}));
    EXPECT_EQ(host.cwdDuringShow, start);
    EXPECT_EQ(host.entries, 2);
    EXPECT_EQ(kit::CurrentDirectory(), start);
    EXPECT_TRUE(messages.shown.empty());
}

// The show is started from another folder than its own: its list, the lists
// a list of lists names and their pictures are found from the show's folder,
// in whatever letter case the show wrote them.
TEST_F(ShowRunTest, NamesAreFoundFromTheShowFolderNotTheCurrentDirectory) {
    ASSERT_NE(start, dir / "show");
    dir.Write("show/Pics/a.jpg", "x");
    dir.Write("show/Pics/b.jpg", "x");
    dir.Write("show/Pics/list.txt", "a.jpg\r\nb.jpg\r\n");
    dir.Write("show/All.txt", "[LIST]=PICS\\LIST.TXT\r\n");
    settings.imageInfoType = 2;
    settings.imageInfo = "all.txt";
    const ShowRunResult r = Run();
    EXPECT_TRUE(r.windowRan);
    EXPECT_EQ(host.entries, 2);
    EXPECT_EQ(host.firstEntry, dir / "show/Pics/a.jpg");
    EXPECT_EQ(host.cwdDuringShow, start);
}

TEST_F(ShowRunTest, DamagedSettingsShowTheirMessageAndOpenNoWindow) {
    dir.Write("show/a.jpg", "x");
    settings.fileVersion = "016002";
    settings.storedChecksum = 1;
    settings.computedChecksum = 2;
    // Guards the premise: the differing checksums must count as damage, or the checks below would
    // prove nothing.
    ASSERT_TRUE(settings.IsDamaged());
    const ShowRunResult r = Run(true);
    EXPECT_TRUE(r.damaged);
    EXPECT_FALSE(r.windowRan);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Damaged project file. \nThe show cannot be started.\n\nLoad the show configuration "
              "file (show.ini) with Montarra and resave it.");
    // The loading window is closed and the requested exit still posted although no show window
    // ran.
    EXPECT_EQ(host.log, (std::vector<std::string>{"loading", "geometry", "loaded", "exit"}));
    EXPECT_EQ(kit::CurrentDirectory(), start);
}

// SetUp creates the show folder without files, so the list comes out empty.
TEST_F(ShowRunTest, EmptyListOpensNoWindowAndSaysNothing) {
    const ShowRunResult r = Run();
    EXPECT_FALSE(r.windowRan);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ShowRunTest, EmptyListWithTheFlagShowsTheBuiltInPicture) {
    settings.emptyListPicture = true;
    const ShowRunResult r = Run();
    EXPECT_TRUE(r.windowRan);
    EXPECT_EQ(host.entries, 1);
    EXPECT_EQ(host.firstEntry, "RESSOURCE:00243:GIF");
}

TEST_F(ShowRunTest, DamagedListIsReportedAndPlayedAllTheSame) {
    dir.Write("show/a.jpg", "x");
    dir.Write("show/b.jpg", "x");
    dir.Write("show/list.txt", "a.jpg\r\nb.jpg\r\n"); // no check line
    settings.imageInfoType = 2;
    settings.imageInfo = dir / "show/list.txt";
    // The two programs keep the same sentence under different string numbers, 219 and 225, so each
    // is looked up in its own table.
    for (auto [program, text] :
         {std::pair{PlayerProgram::Glimmora(), 219}, std::pair{PlayerProgram::Montarra(), 225}}) {
        messages.shown.clear();
        // A fresh host puts entries back to 0; otherwise the 2 from the first pass could hide a
        // second run that played nothing.
        host = RecordingRunHost();
        Run(false, program);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Error: Damaged show list !");
        EXPECT_EQ(messages.shown[0].text, kit::StringTable(program.program).Text(text));
        EXPECT_EQ(host.entries, 2);
    }
}

TEST_F(ShowRunTest, ExitAfterShowAndTheAuthoringProgram) {
    dir.Write("show/a.jpg", "x");
    EXPECT_TRUE(Run(true).exitPosted);
    // Empties the log, which would otherwise begin with the steps of the first run.
    host = RecordingRunHost();
    const ShowRunResult authoring = Run(true, PlayerProgram::Montarra());
    EXPECT_FALSE(authoring.exitPosted) << "the authoring program decides that itself";
    EXPECT_EQ(host.log, (std::vector<std::string>{"geometry", "window"})) << "and shows no loading";
}

// A nonzero autoClose is enough by itself, while autoExit counts only with a running timer: {1, 0,
// 0} stays open, {1, 0, 1} ends.
TEST(ExitAfterShowEnds, Rules) {
    struct Case {
        int autoExit;
        int timer;
        int autoClose;
        bool exits;
    };
    const Case cases[] = {
        {1, 5, 0, true}, {1, 0, 0, false}, {0, 5, 1, true}, {1, 0, 1, true}, {0, 5, 0, false},
    };
    for (const Case& c : cases) {
        show::CShowParam s;
        s.autoExit = c.autoExit;
        s.timer = c.timer;
        s.autoClose = c.autoClose;
        EXPECT_EQ(ExitAfterShowEnds(s), c.exits) << c.autoExit << c.timer << c.autoClose;
    }
}

} // namespace
