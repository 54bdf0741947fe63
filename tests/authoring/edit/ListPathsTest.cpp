/*
 * Checks path arithmetic on plain strings first, then scanning and saving on real files in a
 * temporary directory. The scan result is usually passed straight to the save call, and the saved
 * list is examined in two ways: as raw text, for separators and relative form, and read back
 * through the play list class, which must lead to the original pictures again.
 */
#include "authoring/core/ListPaths.h"
#include "authoring/core/ImageListFromFolder.h"

#include "kit/core/StringTable.h"
#include "show/PlayList.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using testing_support::ReadWholeFile;
using testing_support::ScriptedMessages;
using testing_support::TempDir;

namespace {

// One row feeds three functions. The expected cut and relative values differ only for some paths
// outside the folder, where cutting leaves the path whole and the relative form climbs with "..".
struct PathCase {
    const char* path;
    const char* folder;
    bool inside;
    const char* cut;
    const char* relative;
};

TEST(ListPaths, InsideCutAndRelative) {
    // The rows fix the edge cases: a trailing slash changes nothing, case is ignored when matching
    // but kept in the output, and /showtime is not inside /shows because whole components count.
    // From /shows/cd to /pics/2004/b.gif nothing is shared, so two steps up give
    // ../../pics/2004/b.gif. A relative path or an empty folder gives the path back unchanged.
    const PathCase cases[] = {
        {"/shows/a.jpg", "/shows", true, "a.jpg", "a.jpg"},
        {"/shows/a.jpg", "/shows/", true, "a.jpg", "a.jpg"},
        {"/Shows/Sub/A.JPG", "/shows", true, "Sub/A.JPG", "Sub/A.JPG"},
        {"/shows", "/shows", true, "", ""},
        {"/showtime/a.jpg", "/shows", false, "/showtime/a.jpg", "../showtime/a.jpg"},
        {"/pics/2004/b.gif", "/shows/cd", false, "/pics/2004/b.gif", "../../pics/2004/b.gif"},
        {"/a.jpg", "/shows", false, "/a.jpg", "../a.jpg"},
        {"/shows/a.jpg", "/", true, "shows/a.jpg", "shows/a.jpg"},
        {"rel/a.jpg", "/shows", false, "rel/a.jpg", "rel/a.jpg"},
        {"/shows/a.jpg", "", false, "/shows/a.jpg", "/shows/a.jpg"},
    };
    for (const PathCase& c : cases) {
        // All rows share the same three checks, so the trace is what tells which row failed.
        SCOPED_TRACE(std::string(c.path) + " in " + c.folder);
        EXPECT_EQ(authoring::IsInsideFolder(c.path, c.folder), c.inside);
        EXPECT_EQ(authoring::CutFolder(c.path, c.folder), c.cut);
        EXPECT_EQ(authoring::RelativeToFolder(c.path, c.folder), c.relative);
    }
}

// A folder of pictures with one subfolder and files that are no pictures.
class ImageListFromFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.Write("pics/b.jpg", "x");
        dir_.Write("pics/A.gif", "x");
        dir_.Write("pics/notes.txt", "x");
        dir_.Write("pics/Sub/c.bmp", "x");
    }
    std::vector<std::string> EntryLines(const std::string& list) {
        show::PlayList read;
        read.LoadListFile(list);
        // Not a fatal assertion, because those can only be used in functions returning void.
        EXPECT_TRUE(read.IsIntact());
        return read.Entries().Lines();
    }
    TempDir dir_;
    ScriptedMessages messages_;
};

TEST_F(ImageListFromFolder, ScanTakesPicturesOnlyAndSubfoldersOnRequest) {
    EXPECT_EQ(authoring::ScanFolderPictures(dir_ / "pics", false),
              (std::vector<std::string>{dir_ / "pics/A.gif", dir_ / "pics/b.jpg"}));
    // The subfolder's picture comes after b.jpg, although plain byte order would put the capital S
    // before the b.
    EXPECT_EQ(authoring::ScanFolderPictures(dir_ / "pics", true),
              (std::vector<std::string>{dir_ / "pics/A.gif", dir_ / "pics/b.jpg",
                                        dir_ / "pics/Sub/c.bmp"}));
    // A missing folder gives an empty result, the same as a folder without pictures, so callers
    // cannot tell the two apart from it.
    EXPECT_TRUE(authoring::ScanFolderPictures(dir_ / "missing", true).empty());
}

TEST_F(ImageListFromFolder, SavedLinesAreRelativeToTheListWithBackslashes) {
    const std::string list = dir_ / "pics/showlist.txt";
    ASSERT_TRUE(authoring::SaveImageList(authoring::ScanFolderPictures(dir_ / "pics", true), list,
                                         messages_));
    const std::string text = ReadWholeFile(list);
    EXPECT_EQ(text.substr(0, text.find(";[CRC]=")), "A.gif\r\nb.jpg\r\nSub\\c.bmp\r\n");
    // Reading back undoes both changes made on saving: the entries are full paths again, with
    // forward slashes.
    EXPECT_EQ(EntryLines(list), (std::vector<std::string>{dir_ / "pics/A.gif", dir_ / "pics/b.jpg",
                                                          dir_ / "pics/Sub/c.bmp"}));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(ImageListFromFolder, AListElsewhereStepsUpToThePictures) {
    // The list lies two folders below the common root, so each line needs two steps up before it
    // enters pics.
    const std::string list = dir_ / "shows/cd/list.txt";
    std::filesystem::create_directories(dir_ / "shows/cd");
    ASSERT_TRUE(authoring::SaveImageList(authoring::ScanFolderPictures(dir_ / "pics", false), list,
                                         messages_));
    const std::string text = ReadWholeFile(list);
    EXPECT_EQ(text.substr(0, text.find(";[CRC]=")),
              "..\\..\\pics\\A.gif\r\n..\\..\\pics\\b.jpg\r\n");
    // Checks that the entries lead to real files instead of comparing their spelling, which leaves
    // open whether the ".." steps are still in them.
    for (const std::string& line : EntryLines(list))
        EXPECT_TRUE(std::filesystem::exists(line)) << line;
}

TEST_F(ImageListFromFolder, AnExistingListIsReplacedOnlyAfterYesAndKeptAsBak) {
    const std::string list = dir_.Write("pics/showlist.txt", "old\r\n");
    const std::vector<std::string> pictures{dir_ / "pics/b.jpg"};

    // A No makes the save return false and leaves the old file untouched.
    messages_.AnswerNext(false);
    EXPECT_FALSE(authoring::SaveImageList(pictures, list, messages_));
    EXPECT_EQ(ReadWholeFile(list), "old\r\n");
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(
        messages_.shown[0].text,
        kit::Printf(kit::StringTable(kit::Program::Montarra).Text(226).c_str(), list.c_str()));

    // The list still holds its old text after the refusal, so this second save meets the same
    // question.
    messages_.AnswerNext(true);
    EXPECT_TRUE(authoring::SaveImageList(pictures, list, messages_));
    // The backup name replaces the extension: showlist.txt becomes showlist.bak, not
    // showlist.txt.bak.
    EXPECT_EQ(ReadWholeFile(dir_ / "pics/showlist.bak"), "old\r\n");
    EXPECT_EQ(EntryLines(list), (std::vector<std::string>{dir_ / "pics/b.jpg"}));
}

} // namespace
