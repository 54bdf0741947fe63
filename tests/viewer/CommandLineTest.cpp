/*
 * Checks how the viewer turns its command line into a start-up decision, which happens in two
 * stages. Parse reduces the words to flags, one plain argument and the switch text;
 * ApplyCommandLine then turns that into a StartPlan and changes to a ViewerState. A table covers
 * the first stage alone, while the StartUp fixture runs both inside a fresh current folder, since
 * relative paths and the search for a show file depend on it.
 */
#include "viewer/core/CGlimmorCommandLineInfo.h"
#include "viewer/core/ViewerState.h"

#include "kit/core/ShowPath.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using viewer::CGlimmorCommandLineInfo;
using viewer::SourceMode;

struct GrammarCase {
    std::vector<std::string> arguments;
    // The table rows fill these by position, so reordering them would still compile but shift what
    // each row expects.
    bool show, view, folder, autoexit, play;
    std::string plain;
    // The last switch in lower case without its leading character: "/AUTOEXIT" followed by "/Play"
    // leaves "play".
    std::string switchText;
};

class CommandLineGrammar : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(CommandLineGrammar, FindsSwitchWordsAsSubstringsAndKeepsTheLastPlainArgument) {
    const GrammarCase& c = GetParam();
    const auto info = CGlimmorCommandLineInfo::Parse(c.arguments);
    EXPECT_EQ(info.show, c.show);
    EXPECT_EQ(info.view, c.view);
    EXPECT_EQ(info.folder, c.folder);
    EXPECT_EQ(info.autoexit, c.autoexit);
    EXPECT_EQ(info.play, c.play);
    EXPECT_EQ(info.plainArgument, c.plain);
    EXPECT_EQ(info.switchText, c.switchText);
}

// A flag is set when its word occurs anywhere in a switch, so "/SlideShow" sets show and
// "-display" sets play. Show, view and folder exclude one another, while autoexit and play add up:
// "/AUTOEXIT" and "/Play" leave both set.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineGrammar,
    ::testing::Values(
        GrammarCase{{}, false, false, false, false, false, "", ""},
        GrammarCase{
            {"/SlideShow", "a.jpg"}, true, false, false, false, false, "a.jpg", "slideshow"},
        GrammarCase{{"-display"}, false, false, false, false, true, "", "display"},
        GrammarCase{{"/showautoexit", "x"}, true, false, false, true, false, "x", "showautoexit"},
        // Within one switch the word tested last wins: folder after view after show.
        GrammarCase{{"/showfolder"}, false, false, true, false, false, "", "showfolder"},
        GrammarCase{{"/viewshow"}, false, true, false, false, false, "", "viewshow"},
        // A later switch replaces an earlier one.
        GrammarCase{{"/folder", "/view", "pics"}, false, true, false, false, false, "pics", "view"},
        GrammarCase{{"/AUTOEXIT", "/Play"}, false, false, false, true, true, "", "play"},
        GrammarCase{{"a.jpg", "b.ini"}, false, false, false, false, false, "b.ini", ""},
        // Switches the program does not know change nothing but the switch text.
        GrammarCase{{"/p", "c.ini"}, false, false, false, false, false, "c.ini", "p"},
        // Absolute paths are not switches, even when they contain a switch word.
        GrammarCase{{"/show", "/data/show/a.jpg"},
                    true,
                    false,
                    false,
                    false,
                    false,
                    "/data/show/a.jpg",
                    "show"},
        GrammarCase{{"/play", "/"}, false, false, false, false, true, "/", "play"}));

TEST(CommandLineSwitches, ASingleWordThatNamesSomethingOnDiskIsAPath) {
    testing_support::TempDir dir;
    EXPECT_TRUE(CGlimmorCommandLineInfo::IsSwitch("-folder"));
    // Holds as long as the root directory has no entry called folder; "/tmp" below is refused
    // because it does exist.
    EXPECT_TRUE(CGlimmorCommandLineInfo::IsSwitch("/folder"));
    EXPECT_FALSE(CGlimmorCommandLineInfo::IsSwitch("/tmp"));
    // Nothing called x was created, so this path must be recognised by its form and not by being
    // found on disk.
    EXPECT_FALSE(CGlimmorCommandLineInfo::IsSwitch(dir / "x"));
    EXPECT_FALSE(CGlimmorCommandLineInfo::IsSwitch("folder"));
}

// ApplyCommandLine works relative to the current directory; each case runs in
// a fresh folder.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = kit::CurrentDirectory();
        ASSERT_TRUE(testing_support::ChangeDirectory(dir_.path()));
        // Read back instead of taken from dir_, so expected paths have the spelling
        // kit::CurrentDirectory gives, which can differ when the temporary folder is reached
        // through a symbolic link.
        folder_ = kit::CurrentDirectory();
    }
    // Runs before the members are destroyed, so the process has left the folder by the time dir_
    // deletes it.
    void TearDown() override { testing_support::ChangeDirectory(saved_); }

    viewer::StartPlan Apply(const std::vector<std::string>& arguments) {
        return viewer::ApplyCommandLine(state_, CGlimmorCommandLineInfo::Parse(arguments));
    }

    testing_support::TempDir dir_;
    std::string saved_;
    std::string folder_;
    viewer::ViewerState state_;
};

TEST_F(StartUp, ShowSwitchShowsThePictureAndEndsAfterTheShow) {
    // The picture is not created, so the results below cannot depend on its being there. The
    // relative path must come out absolute, based on the current folder.
    const auto plan = Apply({"/SlideShow", "pics/a.jpg"});
    EXPECT_FALSE(plan.openShowFile);
    EXPECT_EQ(state_.sourceMode, SourceMode::Picture);
    EXPECT_EQ(state_.currentPath, folder_ + "/pics/a.jpg");
    EXPECT_EQ(state_.showFolder, folder_ + "/pics");
    EXPECT_TRUE(state_.playRequest);
    EXPECT_TRUE(state_.exitAfterShow);
}

TEST_F(StartUp, FolderSwitchShowsTheFolderAndOnlyAutoexitEndsTheProgram) {
    const auto plan = Apply({"/folder", "/autoexit", "/data/pics"});
    EXPECT_FALSE(plan.openShowFile);
    EXPECT_EQ(state_.sourceMode, SourceMode::Folder);
    EXPECT_EQ(state_.currentPath, "/data/pics");
    EXPECT_EQ(state_.showFolder, "/data/pics");
    EXPECT_EQ(state_.lastFolder, "/data/pics");
    EXPECT_TRUE(state_.playRequest);
    EXPECT_TRUE(state_.exitAfterShow);

    // Needs a state of its own, because state_ already has exitAfterShow set from the run above.
    viewer::ViewerState plain;
    viewer::ApplyCommandLine(plain, CGlimmorCommandLineInfo::Parse({"/folder", "/data/pics"}));
    EXPECT_FALSE(plain.exitAfterShow);
}

TEST_F(StartUp, PathsContainingDotIniAreOpenedAsShowFiles) {
    struct Case {
        std::vector<std::string> arguments;
        std::string path;
    };
    // The cases cover .ini in the middle of a name, in capitals and after a view switch. In the
    // second one the last plain argument wins, and its relative path is completed with the current
    // folder.
    const Case cases[] = {
        {{"/shows/x.ini.bak"}, "/shows/x.ini.bak"},
        {{"a.jpg", "b.INI"}, folder_ + "/b.INI"},
        {{"/view", "/shows/show.ini"}, "/shows/show.ini"},
    };
    for (const Case& c : cases) {
        viewer::ViewerState state;
        const auto plan =
            viewer::ApplyCommandLine(state, CGlimmorCommandLineInfo::Parse(c.arguments));
        EXPECT_TRUE(plan.openShowFile) << c.path;
        EXPECT_EQ(plan.showFilePath, c.path);
        EXPECT_TRUE(state.playRequest) << c.path;
        EXPECT_EQ(state.sourceMode, SourceMode::None);
        EXPECT_EQ(state.showFolder, kit::FolderOf(c.path));
    }
}

TEST_F(StartUp, LaterViewSwitchLeavesAFolderPathUnopened) {
    // The view switch replaces folder and the path contains no .ini, so neither rule starts a
    // show.
    const auto plan = Apply({"/folder", "/view", "/data/pics"});
    EXPECT_FALSE(plan.openShowFile);
    EXPECT_FALSE(state_.playRequest);
    EXPECT_EQ(state_.sourceMode, SourceMode::None);
}

TEST_F(StartUp, WithoutArgumentsTheShowFileOfTheCurrentFolderIsFoundIgnoringCase) {
    // The folder is still empty here, so the same call further down differs only by the file
    // written in between.
    EXPECT_FALSE(Apply({}).openShowFile);
    EXPECT_FALSE(state_.playRequest);

    dir_.Write("SHOW.INI", "x");
    const auto plan = Apply({});
    EXPECT_TRUE(plan.openShowFile);
    EXPECT_EQ(plan.showFilePath, folder_ + "/SHOW.INI");
    EXPECT_EQ(state_.showFolder, folder_);
    EXPECT_TRUE(state_.playRequest);
}

TEST_F(StartUp, APlainArgumentSuppressesTheShowIniLookup) {
    // With this file in place, a plan that opens nothing shows that the plain argument prevented
    // the search.
    dir_.Write("show.ini", "x");
    const auto plan = Apply({"a.jpg"});
    EXPECT_FALSE(plan.openShowFile);
    EXPECT_FALSE(state_.playRequest);
    // The picture switch forgets its path, yet the argument was there.
    EXPECT_FALSE(Apply({"/show", "a.jpg"}).openShowFile);
    EXPECT_EQ(state_.sourceMode, SourceMode::Picture);
}

// Text without a number counts as off, just like zero and negative values, and a leading blank
// does not matter.
TEST(RememberFlag, OnlyAPositiveNumberSwitchesItOn) {
    EXPECT_FALSE(viewer::RememberFlagFrom(""));
    EXPECT_FALSE(viewer::RememberFlagFrom("0"));
    EXPECT_FALSE(viewer::RememberFlagFrom("-3"));
    EXPECT_FALSE(viewer::RememberFlagFrom("abc"));
    EXPECT_TRUE(viewer::RememberFlagFrom("1"));
    EXPECT_TRUE(viewer::RememberFlagFrom(" 16002"));
}

} // namespace
