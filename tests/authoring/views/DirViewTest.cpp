#include "authoring/core/MontarraCommands.h"
#include "authoring/views/CDirView.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/TempDir.h"
#include "viewer/common/browse/CFolderTree.h"

#include <gtest/gtest.h>

namespace authoring {
namespace {

class DirViewTest : public ::testing::Test, public testing_support::WithTestApp {
protected:
    DirViewTest() : view(nullptr, [this](int id) { posted.push_back(id); }) {
        dir.MakeFolder("vol/Pictures/2004");
        dir.MakeFolder("vol/Other");
        dir.MakeFolder("desk");
        view.tree().SetDriveSource([this] {
            return std::vector<common::Drive>{{"Main", dir / "vol/"}};
        });
        view.tree().SetDesktopPath(dir / "desk");
    }

    testing_support::TempDir dir;
    std::vector<int> posted;
    CDirView view;
};

TEST_F(DirViewTest, FirstUpdateSelectsTheStartFolderAndPosts103) {
    view.OnInitialUpdate(dir / "vol/Pictures/2004");
    EXPECT_EQ(view.tree().GetSelectedFolder(), dir / "vol/Pictures/2004");
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), command::kTreeSelectionChanged);
}

TEST_F(DirViewTest, LaterUpdatesRefillWithoutSelecting) {
    view.OnInitialUpdate(dir / "vol/Pictures");
    ASSERT_EQ(view.tree().GetSelectedFolder(), dir / "vol/Pictures");
    view.OnInitialUpdate(dir / "vol/Other");
    const std::string selected = view.tree().GetSelectedFolder();
    EXPECT_NE(selected, dir / "vol/Pictures") << "filled anew";
    EXPECT_NE(selected, dir / "vol/Other") << "the start folder is for the first update only";
}

TEST_F(DirViewTest, EmptyStartFolderSelectsNothing) {
    view.OnInitialUpdate("");
    EXPECT_TRUE(posted.empty());
}

TEST_F(DirViewTest, TreeFillsTheView) {
    view.resize(240, 455);
    view.show();
    EXPECT_EQ(view.tree().geometry(), QRect(0, 0, 240, 455));
    EXPECT_FALSE(view.tree().accessibleName().isEmpty());
}

} // namespace
} // namespace authoring
