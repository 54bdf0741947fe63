/*
 * Checks how paths stored with backslashes are turned into native ones and found on disk, and how
 * program folders and folder contents are listed. The path helpers work on text alone, while the
 * resolver and the listing run against real files in a temporary folder. Relative paths depend on
 * the process's current directory, which one test changes and then restores.
 */
#include "kit/core/ShowPath.h"
#include "kit/core/FolderListing.h"
#include "kit/core/ProgramFolder.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using testing_support::TempDir;

namespace {

TEST(ShowPath, StoredAndNativeForms) {
    EXPECT_EQ(kit::ToNativePath("pics\\a.jpg"), "pics/a.jpg");
    EXPECT_EQ(kit::ToStoredPath("pics/a.jpg"), "pics\\a.jpg");
    EXPECT_TRUE(kit::IsAbsolutePath("C:\\x"));
    EXPECT_TRUE(kit::IsAbsolutePath("\\x"));
    EXPECT_TRUE(kit::IsAbsolutePath("/x"));
    EXPECT_FALSE(kit::IsAbsolutePath("x\\y"));
    EXPECT_FALSE(kit::IsAbsolutePath(""));
    // Both separators count, even mixed in one path: the split falls at the last of either kind.
    EXPECT_EQ(kit::FolderOf("a/b\\c.jpg"), "a/b");
    EXPECT_EQ(kit::FileNameOf("a/b\\c.jpg"), "c.jpg");
    EXPECT_EQ(kit::FolderOf("c.jpg"), "");
    EXPECT_EQ(kit::JoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(kit::JoinPath("/a", "b"), "/a/b");
}

TEST(ShowPath, ResolverIgnoresCaseAndTriesWindowsNames) {
    TempDir dir;
    dir.Write("Holiday/Beach.JPG", "x");
    dir.Write("Grüße/Straße.jpg", "x"); // UTF-8 names on disk
    // The Grüße row asks with Windows-1252 bytes and must find the UTF-8 name. Its literal is
    // split because a hex escape would swallow the following "e" as another digit. In the last row
    // nothing matches, so the path comes back as asked, with even the folder's case uncorrected.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir / "Holiday/Beach.JPG", dir / "Holiday/Beach.JPG"},
        {dir / "holiday\\beach.jpg", dir / "Holiday/Beach.JPG"},
        {dir / "HOLIDAY/BEACH.JPG", dir / "Holiday/Beach.JPG"},
        {dir / "Gr\xFC\xDF"
               "e/Stra\xDF"
               "e.jpg",
         dir / "Grüße/Straße.jpg"},
        {dir / "holiday/missing.jpg", dir / "holiday/missing.jpg"},
    };
    for (const auto& [asked, found] : cases)
        EXPECT_EQ(kit::ResolveOnDisk(asked), found) << asked;

    const std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // A relative request gives a relative result, corrected in case and separators but not made
    // absolute.
    EXPECT_EQ(kit::ResolveOnDisk("holiday\\BEACH.jpg"), "Holiday/Beach.JPG");
    EXPECT_EQ(kit::AbsoluteFromCurrent("./holiday/../x"), dir / "x");
    std::filesystem::current_path(cwd);
}

TEST(ProgramFolder, DataBesideTheProgramFirstThenTheInstalledShareFolder) {
    // The second folder is a sibling of the program's own: "bin" is replaced by "share/glimmora".
    EXPECT_EQ(kit::DataFoldersFor("/opt/x/bin"),
              (std::vector<std::string>{"/opt/x/bin", "/opt/x/share/glimmora"}));
    EXPECT_TRUE(kit::DataFoldersFor("").empty());
    const std::string folder = kit::ProgramFolder();
    EXPECT_FALSE(folder.empty());
    EXPECT_TRUE(kit::IsDirectory(folder));
    EXPECT_EQ(kit::ProgramDataFolders().front(), folder);
}

TEST(FolderListing, SortsAndClassifiesEntries) {
    TempDir dir;
    dir.Write("b.jpg", "x");
    dir.Write("A.jpg", "x");
    dir.MakeFolder("Sub");
    dir.MakeFolder(".hidden");
    dir.MakeFolder("ro");
    ::chmod((dir / "ro").c_str(), 0555);
    std::filesystem::create_directory_symlink(dir / "Sub", dir / "link");
    const auto entries = kit::ListFolder(dir.path());
    std::vector<std::string> names;
    // Packs each entry into one string: "/" marks a folder and "+" one that may be scanned.
    for (const auto& e : entries)
        names.push_back(e.name + (e.isFolder ? "/" : "") + (e.scannableFolder ? "+" : ""));
    // Only the plain, writable folder gets "+": the hidden one, the one with mode 0555 and the
    // symbolic link are listed as folders without it. The order ignores case, so "link" and "ro"
    // come before "Sub".
    EXPECT_EQ(names,
              (std::vector<std::string>{".hidden/", "A.jpg", "b.jpg", "link/", "ro/", "Sub/+"}));
    EXPECT_TRUE(kit::ListFolder(dir / "missing").empty());
}

} // namespace
