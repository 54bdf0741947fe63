/*
 * Checks how program arguments become a mode, a target path and a file to open, and how a flag is
 * told from a path that also begins with a slash. A table runs the parser on argument lists and
 * compares the stored fields with the answers derived from them. A separate test uses a real
 * temporary folder, because there the outcome depends on what exists on disk.
 */
#include "authoring/core/CMontarraCommandLineInfo.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using authoring::CMontarraCommandLineInfo;
using Shell = CMontarraCommandLineInfo::ShellCommand;

// The name becomes part of the test's name, so it must be unique in the table and made of letters,
// digits or underscores, as GoogleTest requires.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string mode;
    std::string targetPath;
    std::string fileToOpen;
    bool createsAndEnds;
    bool createsAndOpens;
};

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, GivesModeTargetAndShow) {
    const auto& c = GetParam();
    const auto info = CMontarraCommandLineInfo::Parse(c.arguments);
    EXPECT_EQ(info.mode, c.mode);
    EXPECT_EQ(info.targetPath, c.targetPath);
    EXPECT_EQ(info.FileToOpen(), c.fileToOpen);
    EXPECT_EQ(info.CreatesAndEnds(), c.createsAndEnds);
    EXPECT_EQ(info.CreatesAndOpens(), c.createsAndOpens);
}

// Joined and separate spellings come in pairs, since both must give the same result. The C and N
// modes differ in FileToOpen(): C leaves it empty, while N gives the target, as the new show is
// opened afterwards. Without a path neither creates anything.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    testing::Values(
        CommandLineCase{"Nothing", {}, "", "", "", false, false},
        CommandLineCase{"PlainPathOpens", {"show.ini"}, "O", "", "show.ini", false, false},
        CommandLineCase{"CJoined", {"-Cout/show.ini"}, "C", "out/show.ini", "", true, false},
        CommandLineCase{"CSeparate", {"/C", "out/show.ini"}, "C", "out/show.ini", "", true, false},
        CommandLineCase{"CWithoutPathStartsNormally", {"/C"}, "C", "", "", false, false},
        CommandLineCase{
            "LowerN", {"-n", "x/show.ini"}, "N", "x/show.ini", "x/show.ini", false, true},
        CommandLineCase{"NJoined", {"-Nx/show.ini"}, "N", "x/show.ini", "x/show.ini", false, true},
        CommandLineCase{"NWithoutPathIsNewShow", {"/N"}, "N", "", "", false, false},
        CommandLineCase{"OThenPath", {"/o", "a.ini"}, "O", "", "a.ini", false, false},
        CommandLineCase{"OtherFlagIgnoresPath", {"/print", "a.ini"}, "PRINT", "", "", false, false},
        CommandLineCase{"LastPlainWins", {"a.ini", "b.ini"}, "O", "", "b.ini", false, false}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

// On systems where paths start with a slash, "/home" and "/C" look alike, so the disk decides. An
// existing file or folder is a path, and so is a new file in an existing folder.
TEST(CommandLineFlags, AbsolutePathOfSomethingOnDiskIsNoFlag) {
    testing_support::TempDir dir;
    const std::string show = dir.path() + "/show.ini";
    std::ofstream(show) << "x";
    EXPECT_FALSE(CMontarraCommandLineInfo::IsFlag(show));
    EXPECT_FALSE(CMontarraCommandLineInfo::IsFlag(dir.path()));
    // A joined "C" flag names a file that does not exist yet: still a flag.
    EXPECT_TRUE(CMontarraCommandLineInfo::IsFlag("/C" + dir.path() + "/new.ini"));
    EXPECT_TRUE(CMontarraCommandLineInfo::IsFlag("-n"));
    // A show file to be written: its folder exists, so it is a path.
    EXPECT_FALSE(CMontarraCommandLineInfo::IsFlag(dir.path() + "/new.ini"));
    // The target after a separate "/C" does not exist yet and must still be taken as its path, not
    // as a second flag.
    const auto create = CMontarraCommandLineInfo::Parse({"/C", dir.path() + "/new.ini"});
    EXPECT_TRUE(create.CreatesAndEnds());
    EXPECT_EQ(create.targetPath, dir.path() + "/new.ini");
    EXPECT_FALSE(CMontarraCommandLineInfo::IsFlag(""));

    const auto info = CMontarraCommandLineInfo::Parse({show});
    EXPECT_EQ(info.FileToOpen(), show);
}

} // namespace
