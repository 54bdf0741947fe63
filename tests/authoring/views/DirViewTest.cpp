/*
 * Runs the folder view against a small tree in a temporary folder, with one made-up drive and a
 * desktop folder in place of the machine's own. The view reports through a callback that takes a
 * command number, and the fixture collects these numbers in posted. Each test sets its start
 * folder or hidden-folder option first and then calls OnInitialUpdate, which fills the tree. The
 * outcome is read from the tree's selection, its items and the posted commands.
 */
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

    // The order of these members matters. The view's callback writes to posted, so posted has to
    // be built before the view and destroyed after it.
    testing_support::TempDir dir;
    std::vector<int> posted;
    CDirView view;
};

TEST_F(DirViewTest, FirstUpdateSelectsTheStartFolderAndPosts103) {
    view.SetStartFolder(dir / "vol/Pictures/2004");
    view.OnInitialUpdate();
    EXPECT_EQ(view.tree().GetSelectedFolder(), dir / "vol/Pictures/2004");
    // Only the last command is pinned down, so filling the tree may post others before it. The
    // check for an empty list must come first, because back() needs an element.
    ASSERT_FALSE(posted.empty());
    EXPECT_EQ(posted.back(), command::kTreeSelectionChanged);
}

TEST_F(DirViewTest, LaterUpdatesRefillWithoutSelecting) {
    view.SetStartFolder(dir / "vol/Pictures");
    view.OnInitialUpdate();
    ASSERT_EQ(view.tree().GetSelectedFolder(), dir / "vol/Pictures");
    // A different start folder makes the two possible mistakes distinguishable: keeping the old
    // selection, or applying the new start folder on a refill.
    view.SetStartFolder(dir / "vol/Other");
    view.OnInitialUpdate();
    const std::string selected = view.tree().GetSelectedFolder();
    EXPECT_NE(selected, dir / "vol/Pictures") << "filled anew";
    EXPECT_NE(selected, dir / "vol/Other") << "the start folder is for the first update only";
}

TEST_F(DirViewTest, EmptyStartFolderSelectsNothing) {
    view.OnInitialUpdate();
    // No folder is selected, so there is no change of selection to announce either.
    EXPECT_TRUE(posted.empty());
}

TEST_F(DirViewTest, TreeFillsTheView) {
    view.resize(240, 455);
    view.show();
    // The tree covers the whole view, from its top left corner and without margins.
    EXPECT_EQ(view.tree().geometry(), QRect(0, 0, 240, 455));
    EXPECT_FALSE(view.tree().accessibleName().isEmpty());
}

TEST_F(DirViewTest, HiddenFoldersOnlyWhenAskedButAlwaysReachable) {
    dir.MakeFolder("vol/Pictures/.cache");
    dir.MakeFolder("vol/.trash/old");
    common::CFolderTree& tree = view.tree();
    tree.SetShowHidden(false);
    view.OnInitialUpdate();
    // Reads the children of the current item, so it has to select the folder first and thereby
    // moves the tree's selection. Names come back in tree order, which makes the comparisons below
    // check the sorting as well.
    const auto childNames = [&](const std::string& folder) {
        EXPECT_TRUE(tree.SelectPath(folder)) << folder;
        QStringList names;
        for (int i = 0; i < tree.currentItem()->childCount(); ++i)
            names << tree.currentItem()->child(i)->text(0);
        return names;
    };
    EXPECT_EQ(childNames(dir / "vol/Pictures"), QStringList{"2004"});
    EXPECT_EQ(childNames(dir / "vol"), (QStringList{"Other", "Pictures"}));
    // A remembered folder inside a hidden one is still opened.
    EXPECT_TRUE(tree.SelectPath(dir / "vol/.trash/old"));
    EXPECT_EQ(tree.GetSelectedFolder(), dir / "vol/.trash/old");

    // Switching the option refills the tree by itself, with no further OnInitialUpdate. The
    // selection made just before must survive that.
    tree.SetShowHidden(true);
    EXPECT_EQ(tree.GetSelectedFolder(), dir / "vol/.trash/old") << "kept across the refill";
    EXPECT_EQ(childNames(dir / "vol/Pictures"), (QStringList{".cache", "2004"}));
}

} // namespace
} // namespace authoring
