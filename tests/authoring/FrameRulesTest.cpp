#include "authoring/core/CommandEnabling.h"
#include "authoring/core/FramePlacement.h"
#include "authoring/core/MontarraCommands.h"

#include <gtest/gtest.h>

namespace {

using namespace authoring;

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

TEST(FramePlacement, OnlyAPlausibleWindowIsStored) {
    EXPECT_TRUE(ShouldStorePlacement({0, 0, 101, 121}));
    EXPECT_FALSE(ShouldStorePlacement({-1, 10, 700, 500})); // off the left edge
    EXPECT_FALSE(ShouldStorePlacement({10, -4, 700, 500})); // off the top
    EXPECT_FALSE(ShouldStorePlacement({10, 10, 100, 500})); // squeezed
    EXPECT_FALSE(ShouldStorePlacement({10, 10, 700, 120}));
}

struct EnablingCase {
    int id;
    bool idle;   // nothing loaded, nothing running
    bool loaded; // a show with a source
    bool loadedNoSource;
    bool running; // loaded and thumbnails running
};

TEST(CommandEnabling, FollowsRunningLoadedAndSource) {
    using namespace authoring::command;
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
        {kPublishWeb, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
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

TEST(SystemDescription, PrettyNameWithOrWithoutQuotes) {
    EXPECT_EQ(authoring::PrettyNameOf("NAME=x\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
              "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(authoring::PrettyNameOf("PRETTY_NAME=Plain\n"), "Plain");
    EXPECT_EQ(authoring::PrettyNameOf("NAME=x\n"), "");
}

TEST(SystemDescription, NameThenKernelRelease) {
    testing_support::TempDir dir;
    const std::string file = dir.Write("os-release", "PRETTY_NAME=\"Test OS 1\"\n");
    const std::string line = authoring::DescribeSystem(file);
    EXPECT_EQ(line.rfind("Test OS 1 - ", 0), 0u) << line;
    EXPECT_GT(line.size(), std::string("Test OS 1 - ").size());
    EXPECT_EQ(authoring::DescribeSystem(dir / "missing").find(" - "), std::string::npos);
}

} // namespace
