/*
 * Checks how opening a file or starting a program turns a shell code into a result, a stored text
 * and shown messages. The ShellLauncher tests put a FakeShell under CShellLauncher, so a chosen
 * code goes in and the launcher's fields, the scripted messages and the recorded starts come out.
 * Codes of 32 and up count as success, which the launcher reports as -1; lower codes come back
 * unchanged unless a missing association is passed over. The DesktopShellTest cases then run the
 * real platform class on files in a temporary folder, to check that it produces those codes.
 */
#include "viewer/common/shell/CShellLauncher.h"

#include "kit/core/ShowPath.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using common::CShellLauncher;

// Answers with fixed codes and records what it was asked.
class FakeShell final : public common::ShellPlatform {
public:
    int OpenTarget(const std::string& target) override {
        opened.push_back(target);
        return openCode;
    }
    int StartProgram(const std::string& program, const std::string& argument,
                     const std::string& workingFolder) override {
        // Program and argument are joined with a bar so that a test can see where one ends and the
        // other begins, even when the argument holds spaces.
        started.push_back(program + "|" + argument);
        workingFolders.push_back(workingFolder);
        return startCode;
    }
    int openCode = common::shellcode::kOpened;
    int startCode = common::shellcode::kStarted;
    std::vector<std::string> opened;
    std::vector<std::string> started;
    std::vector<std::string> workingFolders;
};

TEST(ShellLauncher, OpenCodesGiveResultsTextsAndMessages) {
    struct Case {
        int code;
        std::string fallback;
        int startCode;
        int result;
        bool shown;
        std::string text;
    };
    const std::string notFound = "  The specified file was not found.";
    const std::string noApp =
        "  There is no application associated with the given file name extension. ";
    // Columns are the open code, the fallback program, the code its start returns, the expected
    // result, whether the open text is shown, and the text kept in openError. Text and display are
    // separate: code 0 keeps its text but shows nothing, while 17 shows an empty one.
    const Case cases[] = {
        {42, "", 33, -1, false, ""},
        {2, "", 33, 2, true, notFound},
        {3, "", 33, 3, true, "  The specified path was not found. "},
        {5, "", 33, 5, true, "  The operating system denied access to the specified file.  "},
        {0, "", 33, 0, false, "The operating system is out of memory or resources."},
        // No association and no fallback program: silent success.
        {31, "", 33, -1, false, noApp},
        {27, "", 33, -1, false, "  The file name association is incomplete or invalid. "},
        // A fallback that starts covers the missing association.
        {31, "viewer", 33, -1, false, noApp},
        // A fallback that cannot start shows the association text.
        {31, "viewer", 2, 31, true, noApp},
        // A code without a text shows an empty message.
        {17, "", 33, 17, true, ""},
    };
    for (const Case& c : cases) {
        FakeShell shell;
        shell.openCode = c.code;
        shell.startCode = c.startCode;
        testing_support::ScriptedMessages messages;
        CShellLauncher launcher(messages, &shell);
        EXPECT_EQ(launcher.Open("pic.jpg", c.fallback), c.result) << c.code << c.fallback;
        EXPECT_EQ(launcher.openResult, c.result);
        EXPECT_EQ(launcher.openError, c.text) << c.code;
        // Only the row with code 31, "viewer" and start code 2 meets this, so it expects 1 + 1 = 2
        // messages. The other rows expect one or none.
        const bool fallbackFailed = c.startCode < 32 && !c.fallback.empty();
        // A failed fallback shows its own text first, then the association text.
        const std::size_t expectedShown = (c.shown ? 1u : 0u) + (fallbackFailed ? 1u : 0u);
        ASSERT_EQ(messages.shown.size(), expectedShown) << c.code;
        if (c.shown) {
            // The open text is compared with the last message because a failed fallback has put
            // its own message before it.
            EXPECT_EQ(messages.shown.back().text, c.text);
        }
        // A fallback is tried once when one is given, and an empty name starts nothing.
        EXPECT_EQ(shell.started.size(), c.fallback.empty() ? 0u : 1u);
    }
}

TEST(ShellLauncher, ShowErrorsOffKeepsTheTextButShowsNothing) {
    FakeShell shell;
    shell.openCode = 2;
    testing_support::ScriptedMessages messages;
    CShellLauncher launcher(messages, &shell);
    launcher.showErrors = false;
    EXPECT_EQ(launcher.Open("gone.jpg"), 2);
    EXPECT_EQ(launcher.openError, "  The specified file was not found.");
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ShellLauncher, RunReportsTheCommandLineAndCode) {
    FakeShell shell;
    testing_support::ScriptedMessages messages;
    CShellLauncher launcher(messages, &shell);
    // An empty program name gives -1, the same value as success, without reaching the platform or
    // showing a message. The single message counted at the end therefore belongs to the failed
    // start.
    EXPECT_EQ(launcher.Run("", "a.txt", false), -1);
    EXPECT_TRUE(shell.started.empty());
    shell.startCode = 2;
    EXPECT_EQ(launcher.Run("editor", "a b.txt", false), 2);
    // The text joins program and argument with a space for reading only; the platform still
    // receives them as two separate strings.
    EXPECT_EQ(launcher.runError, "WinExec failed\nFile = editor a b.txt\nerror code = 2");
    EXPECT_EQ(shell.started, std::vector<std::string>{"editor|a b.txt"});
    ASSERT_EQ(messages.shown.size(), 1u);
}

// A program started in its folder gets it as its working folder; this
// program's current directory never moves.
TEST(ShellLauncher, ProgramsRunInTheirFolderWithoutMovingOurs) {
    testing_support::TempDir dir;
    dir.MakeFolder("tools");
    const std::string before = kit::CurrentDirectory();
    FakeShell shell;
    testing_support::ScriptedMessages messages;
    CShellLauncher launcher(messages, &shell);
    // This open succeeds without a fallback, so StartProgram is not called and no working folder
    // is recorded. The four recorded entries come from the three Run calls and the last Open.
    launcher.Open(dir / "shows/list.txt", "", true);
    launcher.Run(dir / "tools/viewer", "a.jpg", true);
    // A bare name has no folder part, so the working folder stays empty even though the flag is
    // set.
    launcher.Run("viewer", "a.jpg", true);
    launcher.Run(dir / "tools/viewer", "a.jpg", false);
    shell.openCode = common::shellcode::kNoAssociation;
    launcher.Open("a.jpg", dir / "tools/viewer"); // the fallback runs in its folder
    EXPECT_EQ(shell.workingFolders,
              (std::vector<std::string>{dir / "tools", "", "", dir / "tools"}));
    EXPECT_EQ(kit::CurrentDirectory(), before);
}

class DesktopShellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt keeps references to argc and argv for the life of the application object, so they are
        // static. Qt also permits just one such object per process, hence the check for an
        // existing instance.
        static int argc = 1;
        static char name[] = "shell_tests";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv);
    }
    testing_support::TempDir dir_;
    common::DesktopShell shell_;
};

TEST_F(DesktopShellTest, MissingFilesAndFoldersAreToldApart) {
    // Only "here" exists: a missing file inside it gives the file code, while a missing parent
    // folder gives the path code.
    dir_.MakeFolder("here");
    EXPECT_EQ(shell_.OpenTarget(dir_ / "here/gone.jpg"), common::shellcode::kFileNotFound);
    EXPECT_EQ(shell_.OpenTarget(dir_ / "nowhere/gone.jpg"), common::shellcode::kPathNotFound);
    EXPECT_EQ(shell_.StartProgram(dir_ / "here/no-program", "x", ""),
              common::shellcode::kFileNotFound);
    EXPECT_EQ(shell_.StartProgram("no-such-program-anywhere", "x", ""),
              common::shellcode::kFileNotFound);
}

TEST_F(DesktopShellTest, UnreadableFilesAreDenied) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    // The file has to exist, or the result would be a not-found code and say nothing about
    // permissions.
    const std::string path = dir_.Write("secret.jpg", "x");
    ::chmod(path.c_str(), 0);
    EXPECT_EQ(shell_.OpenTarget(path), common::shellcode::kAccessDenied);
}

TEST_F(DesktopShellTest, AddressesAreToldFromPaths) {
    EXPECT_TRUE(common::DesktopShell::IsAddress("https://example.org"));
    EXPECT_TRUE(common::DesktopShell::IsAddress("mailto:a@b.example"));
    // One letter before the colon is a drive, not a scheme. In the next path a slash comes before
    // the colon, so that is no scheme either.
    EXPECT_FALSE(common::DesktopShell::IsAddress("C:\\pics\\a.jpg"));
    EXPECT_FALSE(common::DesktopShell::IsAddress("/home/u/a:b.jpg"));
    EXPECT_FALSE(common::DesktopShell::IsAddress("pics/a.jpg"));
}

TEST_F(DesktopShellTest, NonProgramsDoNotStart) {
    const std::string text = dir_.Write("notes.txt", "x");
    EXPECT_EQ(shell_.StartProgram(text, "a", ""), common::shellcode::kBadFormat);
}

TEST_F(DesktopShellTest, TheTargetIsOneArgumentAndNeverACommand) {
    // touch gets the whole name as one file name; a shell would have run the
    // second command and made "pwned" in its working folder.
    const std::string name = "a b;touch pwned";
    ASSERT_GE(shell_.StartProgram("touch", dir_ / name, dir_.path()), 32);
    // The start can return before touch has made its file, so the test polls every 10 ms for up to
    // 10 seconds. Waiting for the expected file also gives the two absence checks below their
    // meaning.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!kit::PathExists(dir_ / name) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(kit::PathExists(dir_ / name));
    EXPECT_FALSE(kit::PathExists(dir_ / "pwned"));
    // A file named "a" would mean that the name had been split at its space.
    EXPECT_FALSE(kit::PathExists(dir_ / "a"));
}

} // namespace
