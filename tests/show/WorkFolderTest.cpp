// The work folder a web folder is written in: private while written, opened
// up and renamed once complete, removed on failure, and left-overs of killed
// runs removed without following links or touching a running writer's folder.

#include "show/WorkFolder.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

using show::WorkFolder;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Uses lstat so that a link would report itself and not its target. A path that cannot be read
// gives 0, which matches none of the modes expected here.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

TEST(WorkFolder, IsPrivateWhileWrittenAndOpenedUpWhenFinished) {
    TempDir dir;
    const std::string target = dir / "web";
    // The finished modes depend on the process mask, so it is fixed at 022 for the expected 0755
    // and 0644 and put back afterwards.
    const mode_t mask = ::umask(022);
    {
        WorkFolder work(target);
        ASSERT_TRUE(work.Create());
        EXPECT_EQ(fs::path(work.Path()).parent_path().string(), dir.path());
        // rfind with position 0 can only match at the start, so this is a prefix test. The work
        // folder sits beside the target, which keeps the final rename within one directory.
        EXPECT_EQ(fs::path(work.Path()).filename().string().rfind(".web.part-", 0), 0u);
        EXPECT_EQ(ModeOf(work.Path()), 0700u);
        ASSERT_TRUE(work.MakeFolder("media/skin"));
        EXPECT_EQ(ModeOf(work.Path() + "/media"), 0700u);
        EXPECT_EQ(ModeOf(work.Path() + "/media/skin"), 0700u);
        // Write() takes a name relative to the temporary folder, hence only the last part of the
        // work path.
        dir.Write(fs::path(work.Path()).filename().string() + "/media/a.jpg", "picture");
        ::chmod((work.Path() + "/media/a.jpg").c_str(), 0600);
        std::string error;
        ASSERT_TRUE(work.Finish(&error)) << error;
    }
    ::umask(mask);
    // The block above has ended, so the destructor has run too and must leave the renamed folder
    // alone.
    EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"web"}) << "nothing else beside it";
    EXPECT_EQ(ReadWholeFile(target + "/media/a.jpg"), "picture");
    EXPECT_EQ(ModeOf(target), 0755u);
    EXPECT_EQ(ModeOf(target + "/media/skin"), 0755u);
    EXPECT_EQ(ModeOf(target + "/media/a.jpg"), 0644u);
}

TEST(WorkFolder, AnUnfinishedFolderIsRemovedAndATakenTargetRefused) {
    TempDir dir;
    {
        WorkFolder work(dir / "web");
        ASSERT_TRUE(work.Create());
        ASSERT_TRUE(work.MakeFolder("media"));
        dir.Write(fs::path(work.Path()).filename().string() + "/media/a.jpg", "picture");
    }
    // Finish() was not called, so the destructor alone has to clear away the folder and its
    // contents.
    EXPECT_TRUE(NamesIn(dir.path()).empty());

    dir.Write("web/the-users.txt", "mine");
    WorkFolder work(dir / "web");
    // Create() succeeds although the target exists; the clash only shows at the rename, which
    // cannot replace a folder that has files in it.
    ASSERT_TRUE(work.Create());
    std::string error;
    EXPECT_FALSE(work.Finish(&error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    // Removed by hand because the object lives until the end of the test, after the names are
    // compared.
    work.Remove();
    EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"web"});
    EXPECT_EQ(ReadWholeFile(dir / "web/the-users.txt"), "mine");
}

TEST(WorkFolder, LeftOversOfKilledRunsAreRemovedAndNothingElse) {
    TempDir dir;
    // What a killed run leaves, with a link inside that must not be followed.
    dir.Write("elsewhere/precious.txt", "keep");
    dir.Write(".web.part-a1B2c3/media/a.jpg", "picture");
    fs::create_directory_symlink(dir / "elsewhere", dir / ".web.part-a1B2c3/media/link");
    fs::create_symlink(dir / "elsewhere/precious.txt", dir / ".web.part-a1B2c3/file-link");
    // Near misses of the name pattern, and a link with the exact name.
    dir.MakeFolder(".web.part-a1B2c");
    // The pattern wants exactly six characters after the hyphen: this has seven, the one before
    // five, and the next one a dot among its six.
    dir.MakeFolder(".web.part-a1B2c34");
    dir.MakeFolder(".web.part-a1.2c3");
    dir.MakeFolder(".other.part-a1B2c3");
    dir.MakeFolder("web.part-a1B2c3");
    // The name fits, but it is a link to a folder, so neither it nor its target may go.
    fs::create_directory_symlink(dir / "elsewhere", dir / ".web.part-zzzzzz");
    dir.Write(".web.part-file00", "a file, not a folder");

    // A run at work right now holds its folder.
    WorkFolder running(dir / "web");
    ASSERT_TRUE(running.Create());

    // Only .web.part-a1B2c3 counts. The running writer's folder has the same form of name and must
    // be passed over.
    EXPECT_EQ(WorkFolder::RemoveLeftOvers(dir / "web"), 1);
    const std::set<std::string> expected = {
        "elsewhere",        ".web.part-a1B2c",    ".web.part-a1B2c34",
        ".web.part-a1.2c3", ".other.part-a1B2c3", "web.part-a1B2c3",
        ".web.part-zzzzzz", ".web.part-file00",   fs::path(running.Path()).filename().string()};
    EXPECT_EQ(NamesIn(dir.path()), expected);
    // Both links inside the removed folder led here, so the file survives only if the links
    // themselves are deleted and not followed.
    EXPECT_EQ(ReadWholeFile(dir / "elsewhere/precious.txt"), "keep");
    EXPECT_TRUE(fs::is_directory(running.Path())) << "a running writer's folder stays";
}
