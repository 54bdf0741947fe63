/*
 * Tests choosing a folder at three levels: the tree, the list of mounted drives and the dialog
 * around the tree. The tree gets its drives from a callback and its folders from a temporary
 * directory, and reads a folder when its item is opened. Drive source, desktop path and the
 * dialog's input fields have to be set before Fill or InitDialog uses them. The dialog tests
 * inherit the same folders but work on the dialog's own tree. Paths with and without a trailing
 * slash are told apart throughout.
 */
#include "viewer/common/browse/CBrowseFolderDlg.h"
#include "viewer/common/browse/CFolderTree.h"
#include "viewer/common/browse/MountedDrives.h"

#include "kit/core/ShowPath.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <deque>

namespace {

using common::CFolderTree;

// Two "volumes" inside a temporary folder, one nested in the other, and a
// desktop folder, so that paths and the longest-drive rule can be seen.
class FolderTree : public ::testing::Test {
protected:
    // Has to run for the suite and not in SetUp, because tree_ is a widget and is built with the
    // fixture, before SetUp. QApplication keeps referring to argc and argv, so they are static,
    // and the application is left alive for later suites.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "browse_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }

    // "vol/usb" is both a folder inside the first drive and a drive of its own, so a path below it
    // fits two drives. The file.jpg must not turn up in the tree, which lists folders.
    void SetUp() override {
        dir_.MakeFolder("vol/Pictures/2003/summer");
        dir_.MakeFolder("vol/Pictures/2004");
        dir_.MakeFolder("vol/apples");
        dir_.Write("vol/Pictures/file.jpg", "x");
        dir_.MakeFolder("vol/usb/Holiday");
        dir_.MakeFolder("desk/Stuff");
        drives_ = {{"Main", dir_ / "vol/"}, {"Stick", dir_ / "vol/usb/"}};
        // The callback reads drives_ at the time of the call, so a test can change the list and
        // call Fill again.
        tree_.SetDriveSource([this] { return drives_; });
        tree_.SetDesktopPath(dir_ / "desk");
        tree_.Fill(true);
    }

    static QStringList ChildTexts(QTreeWidgetItem* item) {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }
    // Looks at direct children alone and gives nullptr if none has this text. The children exist
    // once the parent has been opened.
    QTreeWidgetItem* Find(QTreeWidgetItem* parent, const QString& text) {
        for (int i = 0; i < parent->childCount(); ++i) {
            if (parent->child(i)->text(0) == text)
                return parent->child(i);
        }
        return nullptr;
    }

    testing_support::TempDir dir_;
    std::vector<common::Drive> drives_;
    CFolderTree tree_;
};

// Each root starts with one placeholder child, which lets it be opened before its folders have
// been read. A placeholder and the "Drives" item stand for no folder, so their path is empty.
TEST_F(FolderTree, RootsStartClosedWithPlaceholders) {
    ASSERT_EQ(tree_.topLevelItemCount(), 2);
    EXPECT_EQ(tree_.drivesItem()->text(0), "Drives");
    EXPECT_EQ(tree_.desktopItem()->text(0), "desk");
    for (QTreeWidgetItem* root : {tree_.drivesItem(), tree_.desktopItem()}) {
        ASSERT_EQ(root->childCount(), 1);
        EXPECT_TRUE(CFolderTree::IsPlaceholder(root->child(0)));
        EXPECT_EQ(tree_.PathOf(root->child(0)), "");
    }
    EXPECT_EQ(tree_.PathOf(tree_.drivesItem()), "");
}

// Opens the tree level by level and checks names and paths. A path ends in "/" as long as the item
// has children, and an unread placeholder counts as one.
TEST_F(FolderTree, OpeningListsSortedFoldersOnlyAndPathsFollowThePlaceInTheTree) {
    tree_.drivesItem()->setExpanded(true);
    EXPECT_EQ(ChildTexts(tree_.drivesItem()), (QStringList{"Main", "Stick"}));
    EXPECT_EQ(tree_.driveStrings(), (std::vector<std::string>{dir_ / "vol/", dir_ / "vol/usb/"}));
    QTreeWidgetItem* main = tree_.drivesItem()->child(0);
    // A drive keeps its trailing "/", as a root does.
    EXPECT_EQ(tree_.PathOf(main), dir_ / "vol/");

    main->setExpanded(true);
    // The order ignores letter case: by character codes "Pictures" would come before "apples".
    EXPECT_EQ(ChildTexts(main), (QStringList{"apples", "Pictures", "usb"}));
    QTreeWidgetItem* pictures = Find(main, "Pictures");
    // Not opened yet: it still has its placeholder and the path its "/".
    EXPECT_EQ(tree_.PathOf(pictures), dir_ / "vol/Pictures/");
    pictures->setExpanded(true);
    EXPECT_EQ(ChildTexts(pictures), (QStringList{"2003", "2004"}));
    QTreeWidgetItem* y2004 = Find(pictures, "2004");
    // This folder has no subfolders, so opening it removes the placeholder and puts nothing in its
    // place. Without children its path loses the "/".
    y2004->setExpanded(true);
    EXPECT_EQ(y2004->childCount(), 0);
    EXPECT_EQ(tree_.PathOf(y2004), dir_ / "vol/Pictures/2004");

    tree_.desktopItem()->setExpanded(true);
    EXPECT_EQ(ChildTexts(tree_.desktopItem()), (QStringList{"Stuff"}));
    EXPECT_EQ(tree_.PathOf(tree_.desktopItem()), dir_ / "desk/");
    EXPECT_EQ(tree_.PathOf(tree_.desktopItem()->child(0)), dir_ / "desk/Stuff/");
}

TEST_F(FolderTree, ClosingForgetsTheSubtreeAndReopeningReadsTheDiskAgain) {
    ASSERT_TRUE(tree_.SelectPath(dir_ / "vol/Pictures"));
    QTreeWidgetItem* pictures = tree_.currentItem();
    EXPECT_EQ(pictures->childCount(), 2);
    // Repeats the closing and opening because leftovers would add up: a subtree that was not
    // cleared would give more than 2 children on reopening.
    for (int round = 0; round < 20; ++round) {
        pictures->setExpanded(false);
        ASSERT_EQ(pictures->childCount(), 1);
        EXPECT_TRUE(CFolderTree::IsPlaceholder(pictures->child(0)));
        pictures->setExpanded(true);
        ASSERT_EQ(pictures->childCount(), 2);
    }
    // Made while the item is open, so it can appear only if reopening reads the disk again.
    dir_.MakeFolder("vol/Pictures/2005");
    pictures->setExpanded(false);
    pictures->setExpanded(true);
    EXPECT_EQ(ChildTexts(pictures), (QStringList{"2003", "2004", "2005"}));
}

// SelectPath finds the drive, then opens one item for each part of the path. It answers false, and
// leaves the selection alone, when a part cannot be found.
TEST_F(FolderTree, SelectPathIgnoresCaseSkipsDoubleSlashesAndUsesTheLongestDrive) {
    std::vector<int> reports;
    tree_.SetCommandId(1125);
    QObject::connect(&tree_, &CFolderTree::selectionReported,
                     [&](int id) { reports.push_back(id); });

    // Typed with a small "p", a double slash and a slash at the end. The result takes its spelling
    // from the disk, so "pictures" comes back as "Pictures".
    EXPECT_TRUE(tree_.SelectPath(dir_ / "vol/pictures//2003/"));
    EXPECT_EQ(tree_.currentItem()->text(0), "2003");
    EXPECT_EQ(tree_.GetSelectedFolder(), dir_ / "vol/Pictures/2003");
    EXPECT_EQ(tree_.currentPath(), dir_ / "vol/Pictures/2003/");
    // The walk passes through several items but reports once, for the folder it ends on, with the
    // id set above.
    EXPECT_EQ(reports, std::vector<int>{1125});

    // Below the nested volume the path starts from that volume's item.
    EXPECT_TRUE(tree_.SelectPath(dir_ / "vol/usb/Holiday"));
    // The path fits "vol/" and "vol/usb/". The longer one wins, so the parent is the item of the
    // second drive and not the "usb" folder below the first.
    EXPECT_EQ(tree_.currentItem()->parent(), tree_.drivesItem()->child(1));
    EXPECT_EQ(tree_.GetSelectedFolder(), dir_ / "vol/usb/Holiday");

    // A drive alone selects its item and reports its root with the "/".
    EXPECT_TRUE(tree_.SelectPath(dir_ / "vol"));
    EXPECT_EQ(tree_.currentItem(), tree_.drivesItem()->child(0));

    // A misspelled part stops the walk; the selection stays.
    EXPECT_FALSE(tree_.SelectPath(dir_ / "vol/Pictures/2030"));
    EXPECT_EQ(tree_.currentItem(), tree_.drivesItem()->child(0));
    EXPECT_FALSE(tree_.SelectPath("/elsewhere/x"));
}

// Uses the real root as the single drive. Dropping its slash would leave an empty path, so "/" is
// the exception.
TEST_F(FolderTree, SelectedFolderDropsTheTrailingSlashExceptForTheRoot) {
    drives_ = {{"/", "/"}};
    tree_.Fill(true);
    ASSERT_TRUE(tree_.SelectPath("/"));
    EXPECT_EQ(tree_.GetSelectedFolder(), "/");
    ASSERT_TRUE(tree_.SelectPath(dir_ / "vol/apples"));
    EXPECT_EQ(tree_.GetSelectedFolder(), dir_ / "vol/apples");
}

TEST(MountedDrivesList, RootComesFirstAndRuntimeFileSystemsStayOut) {
    int argc = 0;
    if (!QApplication::instance())
        new QApplication(argc, nullptr);
    const auto drives = common::MountedDrives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives[0].rootString, "/");
    for (const auto& drive : drives) {
        EXPECT_EQ(drive.rootString.back(), '/');
        EXPECT_FALSE(drive.rootString.starts_with("/proc/")) << drive.rootString;
    }
    // Type and place both count. A tmpfs is refused below /run/user but accepted as /tmp, an ext4
    // is refused below /sys, and /run/media is accepted although it also lies below /run.
    EXPECT_FALSE(common::IsUserVolume("proc", "/proc"));
    EXPECT_FALSE(common::IsUserVolume("tmpfs", "/run/user/1000"));
    EXPECT_FALSE(common::IsUserVolume("ext4", "/sys/firmware"));
    EXPECT_TRUE(common::IsUserVolume("vfat", "/run/media/u/STICK"));
    EXPECT_TRUE(common::IsUserVolume("ext4", "/media/data"));
    EXPECT_TRUE(common::IsUserVolume("tmpfs", "/tmp"));
}

// Gives the dialog tests a suite name of their own while they share the drives and folders set up
// above.
class BrowseDialog : public FolderTree {};

// The program passed in decides the look: Glimmora gets German button texts and no button for
// creating folders, while Montarra in the next test gets English ones. The choice reaches `folder`
// when OnOk accepts it.
TEST_F(BrowseDialog, PlayerHidesCreateFolderAndReturnsTheChosenFolder) {
    testing_support::ScriptedMessages messages;
    common::CBrowseFolderDlg dialog(kit::Program::Glimmora, messages);
    dialog.tree()->SetDriveSource([this] { return drives_; });
    dialog.tree()->SetDesktopPath(dir_ / "desk");
    dialog.folder = dir_ / "vol/Pictures";
    dialog.labelText = "Pictures of the show";
    dialog.InitDialog();
    // The dialog is not shown, so isVisible would be false for the button in either case.
    // isVisibleTo asks whether it would appear together with the dialog.
    EXPECT_FALSE(dialog.createButton()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.createButton()->text(), "Ordner erstellen...");
    // Buttons can be found by object name, which here is the control's number as text.
    EXPECT_EQ(dialog.findChild<QPushButton*>("2")->text(), "Abbrechen");
    EXPECT_EQ(dialog.windowTitle(), "Browse Folder");
    EXPECT_EQ(dialog.pathEdit()->text().toStdString(), dir_ / "vol/Pictures");

    ASSERT_TRUE(dialog.tree()->SelectPath(dir_ / "vol/Pictures/2004"));
    EXPECT_EQ(dialog.pathEdit()->text().toStdString(), dir_ / "vol/Pictures/2004");
    ASSERT_TRUE(dialog.OnOk());
    EXPECT_EQ(dialog.folder, dir_ / "vol/Pictures/2004");
    EXPECT_TRUE(messages.shown.empty());
}

// Without a start folder there is no selection, and so no place where a new folder could go. The
// button stays disabled for that reason.
TEST_F(BrowseDialog, EmptyFolderSelectsNothingAndDisablesCreateFolder) {
    testing_support::ScriptedMessages messages;
    common::CBrowseFolderDlg dialog(kit::Program::Montarra, messages);
    dialog.tree()->SetDriveSource([this] { return drives_; });
    dialog.caption = "Image folder";
    dialog.InitDialog();
    EXPECT_EQ(dialog.windowTitle(), "Image folder");
    EXPECT_EQ(dialog.tree()->currentItem(), nullptr);
    EXPECT_FALSE(dialog.createButton()->isEnabled());
    EXPECT_EQ(dialog.createButton()->text(), "Create Folder...");
}

TEST_F(BrowseDialog, OverlongPathIsRefusedAndTheDialogStays) {
    // Grows the path by 27 characters a step until it is past 260 in total. It takes many short
    // names because a single file name may not be that long.
    std::string deep = "vol";
    while (deep.size() + dir_.path().size() < 260)
        deep += "/abcdefghijklmnopqrstuvwxyz";
    dir_.MakeFolder(deep);
    testing_support::ScriptedMessages messages;
    common::CBrowseFolderDlg dialog(kit::Program::Glimmora, messages);
    dialog.tree()->SetDriveSource([this] { return drives_; });
    dialog.folder = dir_ / deep;
    dialog.InitDialog();
    // Makes sure the deep folder was really selected, so the refusal below is due to its length
    // and not to a missing selection.
    ASSERT_EQ(dialog.pathEdit()->text().toStdString(), dir_ / deep);
    EXPECT_FALSE(dialog.OnOk());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("240"), std::string::npos);
}

TEST_F(BrowseDialog, CreateFolderMakesEntersAndSelectsTheNewFolder) {
    const std::string saved = kit::CurrentDirectory();
    testing_support::ScriptedMessages messages;
    common::CBrowseFolderDlg dialog(kit::Program::Montarra, messages);
    dialog.tree()->SetDriveSource([this] { return drives_; });
    dialog.folder = dir_ / "vol/apples";
    // One entry for each press of the button: cancelled, a usable name, and one that cannot be a
    // single folder name because of its slash. The source takes from the front without checking,
    // so a fourth press would need a fourth entry.
    std::deque<std::optional<std::string>> names = {std::nullopt, std::string("Cider"),
                                                    std::string("bad/name")};
    dialog.SetFolderNameSource([&] {
        auto next = names.front();
        names.pop_front();
        return next;
    });
    dialog.InitDialog();
    EXPECT_TRUE(dialog.createButton()->isEnabled());

    dialog.OnCreateFolder(); // cancelled
    EXPECT_FALSE(kit::IsDirectory(dir_ / "vol/apples/Cider"));
    dialog.OnCreateFolder();
    EXPECT_TRUE(kit::IsDirectory(dir_ / "vol/apples/Cider"));
    // The new folder becomes the dialog's choice at once, without waiting for OnOk.
    EXPECT_EQ(dialog.folder, dir_ / "vol/apples/Cider");
    EXPECT_EQ(dialog.pathEdit()->text().toStdString(), dir_ / "vol/apples/Cider");
    EXPECT_EQ(kit::CurrentDirectory(), saved) << "thumbnail workers rely on it staying";

    // A name that cannot be made leaves the selection where it was.
    dialog.OnCreateFolder();
    EXPECT_EQ(dialog.folder, dir_ / "vol/apples/Cider");
    // The failed name is passed over without a message.
    EXPECT_TRUE(messages.shown.empty());
    // The current directory belongs to the whole process, so it is put back for the tests that
    // follow.
    testing_support::ChangeDirectory(saved);
}

} // namespace

namespace {

// A long name is shown whole (the pane scrolls sideways), its tooltip gives
// the full path, and a folder opened near the bottom brings its subfolders
// into sight.
TEST_F(FolderTree, LongNamesAreWholeWithTheirPathAndAnOpenedFolderComesIntoSight) {
    const std::string longName = "A folder name far longer than the narrow tree pane is wide";
    dir_.MakeFolder("vol/Pictures/" + longName);
    // Starting at 100 gives names of equal length, 100 to 139, so sorting puts 139 last. Forty
    // rows are more than the 200 pixel pane can show, and "inner" gives the last one something to
    // reveal.
    for (int i = 0; i < 40; ++i)
        dir_.MakeFolder("vol/many/" + std::to_string(100 + i) + "/inner");
    tree_.resize(160, 200);
    // The tree has to be shown to get a real layout. Column widths and scroll ranges are read
    // after the pending events have been handled.
    tree_.show();
    ASSERT_TRUE(tree_.SelectPath(dir_ / "vol/Pictures"));
    QTreeWidgetItem* item = Find(tree_.currentItem(), QString::fromStdString(longName));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->toolTip(0).toStdString(), dir_ / ("vol/Pictures/" + longName));
    EXPECT_EQ(item->text(0).toStdString(), longName);
    QApplication::processEvents();
    const int wide = tree_.fontMetrics().horizontalAdvance(QString::fromStdString(longName));
    EXPECT_GE(tree_.columnWidth(0), wide) << "the column fits the name, not the pane";
    EXPECT_GT(tree_.horizontalScrollBar()->maximum(), 0);
    // Opening a deep folder scrolls down to it, never sideways: the names
    // and icons above it stay whole at the left.
    ASSERT_TRUE(tree_.SelectPath(dir_ / ("vol/Pictures/" + longName)));
    QApplication::processEvents();
    EXPECT_EQ(tree_.horizontalScrollBar()->value(), 0);

    ASSERT_TRUE(tree_.SelectPath(dir_ / "vol/many"));
    QTreeWidgetItem* last = tree_.currentItem()->child(tree_.currentItem()->childCount() - 1);
    // Moves the last row out of sight first, so that finding it visible afterwards can be due only
    // to opening it.
    tree_.scrollToTop();
    last->setExpanded(true);
    QApplication::processEvents();
    const QRect shown = tree_.viewport()->rect();
    EXPECT_TRUE(shown.intersects(tree_.visualItemRect(last))) << "the opened folder";
    EXPECT_TRUE(shown.intersects(tree_.visualItemRect(last->child(0)))) << "and what it holds";
}

} // namespace
