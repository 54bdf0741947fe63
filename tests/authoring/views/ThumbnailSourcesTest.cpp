/*
 * Checks that a folder, an image list and a single picture each turn into full picture paths. The
 * fixture fills a new temporary folder before every test body, and the tests compare whole
 * vectors, so order counts as much as content. The picture files hold a single letter, so a file
 * is chosen by its name and not by what is in it.
 */
#include "authoring/core/ThumbnailSources.h"

#include "kit/core/ShowPath.h"
#include "show/ShowConstants.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace authoring {
namespace {

class ThumbnailSourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("b.GIF", "x");
        dir.Write("a.jpg", "x");
        dir.Write("notes.txt", "x");
        dir.Write("sub/c.bmp", "x");
    }
    testing_support::TempDir dir;
};

TEST_F(ThumbnailSourcesTest, FolderWithAndWithoutSubfolders) {
    // SetUp writes b.GIF first, yet a.jpg must lead, and notes.txt drops out.
    EXPECT_EQ(FolderThumbnailSources(dir.path(), false),
              (std::vector<std::string>{dir / "a.jpg", dir / "b.GIF"}));
    EXPECT_EQ(FolderThumbnailSources(dir.path(), true),
              (std::vector<std::string>{dir / "a.jpg", dir / "b.GIF", dir / "sub/c.bmp"}));
    EXPECT_TRUE(FolderThumbnailSources("", true).empty());
}

TEST_F(ThumbnailSourcesTest, FolderNamedInOtherCaseIsFound) {
    dir.Write("Holiday/Beach.JPG", "x");
    EXPECT_EQ(FolderThumbnailSources(dir / "holiday", false),
              (std::vector<std::string>{dir / "Holiday/Beach.JPG"}));
}

TEST_F(ThumbnailSourcesTest, ImageListEntriesInOrderAsFullPaths) {
    // The list puts c.bmp before a.jpg, so sorted output would fail. The backslash must become a
    // slash, and the text after the semicolon must stay out of the path.
    const std::string list = dir.Write("list.txt", "sub\\c.bmp;[INFO]=A text\r\na.jpg\r\n");
    show::CShowParam settings;
    settings.imageInfoType = show::kSourceList;
    settings.imageInfo = list;
    const kit::ShowPlace place(dir.path());
    EXPECT_EQ(ListThumbnailSources(settings, place),
              (std::vector<std::string>{dir / "sub/c.bmp", dir / "a.jpg"}));
    // Named as the show stores it: relative to its folder, in other letter case.
    settings.imageInfo = "LIST.TXT";
    EXPECT_EQ(ListThumbnailSources(settings, place),
              (std::vector<std::string>{dir / "sub/c.bmp", dir / "a.jpg"}));
    settings.imageInfo = dir / "missing.txt";
    EXPECT_TRUE(ListThumbnailSources(settings, place).empty());
}

// The show's folder is not the current directory: the picture is found from it.
TEST_F(ThumbnailSourcesTest, SinglePictureMadeFullFromTheShowFolder) {
    show::CShowParam settings;
    settings.imageInfoType = show::kSourcePicture;
    // Separator and letter case both differ from sub/c.bmp on disk.
    settings.imageInfo = "Sub\\C.BMP";
    EXPECT_EQ(PictureThumbnailSources(settings, kit::ShowPlace(dir.path())),
              (std::vector<std::string>{dir / "sub/c.bmp"}));
}

} // namespace
} // namespace authoring
