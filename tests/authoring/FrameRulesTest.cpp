/*
 * Pins down the rules around the main frame as tables of inputs and expected results: where the
 * window goes, what its title says, which commands are enabled, how the system is described and
 * what a drop does. The functions under test take plain values, so no window or monitor is needed.
 * Monitors are passed as rectangles of left, top, width and height, and the folder check for drops
 * is passed as a function. The tests share no state and can run in any order.
 */
#include "authoring/core/CommandEnabling.h"
#include "authoring/core/FramePlacement.h"
#include "authoring/core/FrameTitle.h"
#include "authoring/core/MontarraCommands.h"

#include <gtest/gtest.h>

namespace {

using namespace authoring;

// Below a screen width of 800 the frame is 638 by 455, from 800 on 780 by 550. Centring halves in
// whole numbers, so 799 gives a left of 80, not 80.5.
TEST(FramePlacement, DefaultSizeSwitchesAt800PixelsAndIsCentred) {
    const WindowRect narrow = DefaultFramePlacement(799, 600);
    EXPECT_EQ(narrow.width, 638);
    EXPECT_EQ(narrow.height, 455);
    EXPECT_EQ(narrow.left, (799 - 638) / 2);
    EXPECT_EQ(narrow.top, (600 - 455) / 2);
    const WindowRect wide = DefaultFramePlacement(800, 600);
    EXPECT_EQ(wide.width, 780);
    EXPECT_EQ(wide.height, 550);
    EXPECT_EQ(wide.left, 10);
    EXPECT_EQ(wide.top, 25);
}

// A place is worth storing when the window is wider than 100 and higher than 120 and its top left
// corner lies on some monitor. The right edge is exclusive: a monitor 1920 wide ends at 1919, so a
// left of 1920 is outside. Negative positions are fine as long as a monitor covers them.
TEST(FramePlacement, OnlyAPlausibleWindowOnAMonitorIsStored) {
    // The primary monitor at the origin, a second one left of it.
    const std::vector<WindowRect> screens = {{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};
    const struct {
        WindowRect rect;
        bool stored;
        const char* why;
    } cases[] = {
        {{0, 0, 101, 121}, true, "smallest kept"},
        {{10, -4, 700, 500}, false, "off the top"},
        {{10, 10, 100, 500}, false, "squeezed narrow"},
        {{10, 10, 700, 120}, false, "squeezed low"},
        {{-1200, 40, 700, 500}, true, "on the monitor left of the primary"},
        {{-1300, 40, 700, 500}, false, "off the left edge of the left monitor"},
        {{1900, 1070, 700, 500}, true, "corner still on the primary"},
        {{1920, 100, 700, 500}, false, "right of every monitor"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShouldStorePlacement(c.rect, screens), c.stored) << c.why;
    EXPECT_FALSE(ShouldStorePlacement({0, 0, 700, 500}, {})) << "no monitor known";
}

// A window with enough of itself on a monitor keeps its size and is only pulled in: 1920 - 780
// gives a left of 1140, 1080 - 550 a top of 530. One that is out of reach is centred on the
// primary, at 570, 265. The rows at 1800 and 1890, with 120 and 30 pixels showing, bracket the
// limit between the two without fixing its exact value.
TEST(FramePlacement, StoredPlaceIsMovedOntoAMonitorThereIsNow) {
    const WindowRect primary{0, 0, 1920, 1080};
    const WindowRect left{-1280, 0, 1280, 1024};
    const WindowRect above{0, -900, 1600, 900};
    const struct {
        WindowRect stored;
        std::vector<WindowRect> screens;
        WindowRect placed;
        const char* why;
    } cases[] = {
        {{100, 80, 780, 550}, {primary}, {100, 80, 780, 550}, "on the primary: unchanged"},
        {{-1200, 50, 780, 550}, {primary, left}, {-1200, 50, 780, 550}, "left monitor present"},
        {{-1200, 50, 780, 550}, {primary}, {570, 265, 780, 550}, "left monitor gone: centred"},
        {{200, -800, 780, 550}, {primary, above}, {200, -800, 780, 550}, "monitor above"},
        {{2000, 100, 780, 550}, {primary}, {570, 265, 780, 550}, "second monitor unplugged"},
        {{1800, 100, 780, 550}, {primary}, {1140, 100, 780, 550}, "grip on screen: pulled in"},
        {{1890, 100, 780, 550}, {primary}, {570, 265, 780, 550}, "grip too little on screen"},
        {{100, 1000, 780, 550}, {primary}, {100, 530, 780, 550}, "bottom off screen"},
        {{10, 10, 2500, 1400}, {primary}, {0, 0, 1920, 1080}, "larger than the monitor"},
        {{-1200, 50, 780, 550}, {}, {-1200, 50, 780, 550}, "no monitor known: as stored"},
    };
    for (const auto& c : cases) {
        const WindowRect placed = PlaceOnScreens(c.stored, c.screens);
        EXPECT_EQ(placed, c.placed) << c.why << ": " << placed.left << "," << placed.top << " "
                                    << placed.width << "x" << placed.height;
    }
}

// The title is the last folder and the file name, then the [*] marker. A [*] that belongs to a
// folder name is doubled, each one separately, so it cannot be mistaken for the marker. The title
// argument counts only when the path is empty, and Untitled steps in when both are.
TEST(FrameTitle, FolderFileAndModifiedMarker) {
    const struct {
        const char* path;
        const char* title;
        const char* expected;
    } cases[] = {
        {"/home/ann/Holiday/show.ini", "show.ini", "Holiday/show.ini[*] - Montarra"},
        {"/show.ini", "show.ini", "show.ini[*] - Montarra"},
        {"show.ini", "show.ini", "show.ini[*] - Montarra"},
        {"", "", "Untitled[*] - Montarra"},
        {"", "Show", "Show[*] - Montarra"},
        {"/data/Fotos [*] 2024/Show.ini", "Show", "Fotos [*][*] 2024/Show.ini[*] - Montarra"},
        {"/data/a[*][*]b/x.ini", "", "a[*][*][*][*]b/x.ini[*] - Montarra"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrameTitle(c.path, c.title), c.expected) << c.path;
}

// One command with the answer expected in each of four states; a new command is covered only once
// it has a row in the table below.
struct EnablingCase {
    int id;
    bool idle;   // nothing loaded, nothing running
    bool loaded; // a show with a source
    bool loadedNoSource;
    bool running; // loaded and thumbnails running
};

TEST(CommandEnabling, FollowsRunningLoadedAndSource) {
    using namespace authoring::command;
    // Two rows stand apart: kShowThumbnails is the one command here that a loaded show without a
    // source disables, and kStop is enabled only while something runs.
    const EnablingCase cases[] = {
        {kFileNew, true, true, true, false},       {kFileOpen, true, true, true, false},
        {kFileSave, true, true, true, false},      {kFileSaveAs, true, true, true, true},
        {kAppExit, true, true, true, false},       {kShowWizard, true, true, true, true},
        {kEditSettings, false, true, true, false}, {kEditShow, false, true, true, false},
        {kStartShow, false, true, true, false},    {kShowThumbnails, false, true, false, false},
        {kQuickFolder, true, true, true, false},   {kQuickPicture, true, true, true, false},
        {kQuickList, true, true, true, false},     {kLoadAndStart, true, true, true, false},
        {kStop, false, false, false, true},        {kBrowserMode, true, true, true, true},
        {kScramble, true, true, true, true},       {kUnscramble, true, true, true, true},
        {kHelp, true, true, true, true},           {kAbout, true, true, true, true},
        {kPublishWeb, false, true, true, false},   {kPublishVideo, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The braces hold running, loaded and has a source, in that order; the four calls follow
        // the columns of the table.
        EXPECT_EQ(IsCommandEnabled(c.id, {false, false, false}), c.idle);
        EXPECT_EQ(IsCommandEnabled(c.id, {false, true, true}), c.loaded);
        EXPECT_EQ(IsCommandEnabled(c.id, {false, true, false}), c.loadedNoSource);
        EXPECT_EQ(IsCommandEnabled(c.id, {true, true, true}), c.running);
    }
}

} // namespace

#include "authoring/core/SystemDescription.h"
#include "tests/support/TempDir.h"

namespace {

// The key is found on a later line too, and NAME= alone must not pass for it; without the key the
// result is empty.
TEST(SystemDescription, PrettyNameWithOrWithoutQuotes) {
    EXPECT_EQ(authoring::PrettyNameOf("NAME=x\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(authoring::PrettyNameOf("PRETTY_NAME=Plain\n"), "Plain");
    EXPECT_EQ(authoring::PrettyNameOf("NAME=x\n"), "");
}

// The kernel release differs from machine to machine, so only the start of the line and the
// presence of something after it are checked. When the file is missing, the separator must be
// absent as well.
TEST(SystemDescription, NameThenKernelRelease) {
    testing_support::TempDir dir;
    const std::string file = dir.Write("os-release", "PRETTY_NAME=\"Test OS 1\"\n");
    const std::string line = authoring::DescribeSystem(file);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(line.rfind("Test OS 1 - ", 0), 0u) << line;
    EXPECT_GT(line.size(), std::string("Test OS 1 - ").size());
    EXPECT_EQ(authoring::DescribeSystem(dir / "missing").find(" - "), std::string::npos);
}

} // namespace

#include "authoring/core/FrameDrop.h"

namespace {

TEST(FrameDrop, ShowFilesOpenFoldersAreSelectedOthersAreRefused) {
    using authoring::ClassifyDrop;
    using Kind = authoring::FrameDrop::Kind;
    // Replaces the disk: whatever starts with /pics counts as a folder, so none of the paths has
    // to exist.
    const auto isFolder = [](const std::string& path) { return path.rfind("/pics", 0) == 0; };
    const struct {
        std::vector<std::string> paths;
        Kind kind;
        const char* path;
    } cases[] = {
        {{"/home/ann/Holiday/show.ini"}, Kind::OpenShow, "/home/ann/Holiday/show.ini"},
        {{"/x/SHOW.INI"}, Kind::OpenShow, "/x/SHOW.INI"},
        {{"/pics/holiday"}, Kind::SelectFolder, "/pics/holiday"},
        {{"/x/a.jpg", "/x/b.ini"}, Kind::OpenShow, "/x/b.ini"},
        {{"/x/a.jpg", "/pics/y", "/x/b.ini"}, Kind::SelectFolder, "/pics/y"},
        {{"/x/a.jpg", "/x/list.txt"}, Kind::None, ""},
        {{"/x/.ini"}, Kind::None, ""},
        {{"/x/show.ini.bak"}, Kind::None, ""},
        {{""}, Kind::None, ""},
        {{}, Kind::None, ""},
    };
    for (const auto& c : cases) {
        const authoring::FrameDrop drop = ClassifyDrop(c.paths, isFolder);
        // The last row has no paths, and front() on an empty vector is undefined, hence the fixed
        // word for it.
        EXPECT_EQ(drop.kind, c.kind) << (c.paths.empty() ? "none" : c.paths.front());
        EXPECT_EQ(drop.path, c.path);
    }
}

} // namespace
