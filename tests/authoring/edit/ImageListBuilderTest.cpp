/*
 * Drives the image list dialog with real mouse clicks and key strokes, while scripted objects take
 * the place of its file and folder choosers and its message boxes. A test queues the answers
 * first, then clicks, then looks at the dialog's state, the recorded calls and messages, and the
 * files in a temporary folder. The answers must be queued before the click, because the dialog
 * asks for them while it handles that click. The last two tests go through the function that runs
 * the dialog modally, so their clicks are put on a timer before the call that blocks.
 */
#include "authoring/edit/ImageListBuilderDlg.h"

#include "kit/core/StringTable.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedAuthoringDialogs.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

using authoring::ImageListBuilderDlg;
using testing_support::ReadWholeFile;
using Chooser = testing_support::ScriptedAuthoringDialogs::Chooser;

namespace {

// Base classes are constructed before members, so what WithTestApp sets up is in place when
// dialog_ is built. Qt needs its application object before the first widget.
class ImageListBuilder : public ::testing::Test, testing_support::WithTestApp {
protected:
    // One picture lies directly in "pics" and one a level deeper, so a scan with subfolders gives
    // a different list from one without. If the window is not exposed, the failed assertion here
    // keeps the test body from running.
    void SetUp() override {
        dir_.Write("pics/b.jpg", "x");
        dir_.Write("pics/Sub/c.gif", "x");
        dialog_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
    }
    // The field is cleared first because keyClicks adds to the text already there. An empty folder
    // simply leaves the field empty.
    void TypeFolder(const std::string& folder) {
        dialog_.folderEdit()->clear();
        QTest::keyClicks(dialog_.folderEdit(), QString::fromStdString(folder));
    }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    testing_support::TempDir dir_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedAuthoringDialogs dialogs_;
    // Declared last on purpose of order: its initializer uses the three members above, and members
    // are built in declaration order and destroyed in reverse.
    ImageListBuilderDlg dialog_{dir_ / "start", messages_, dialogs_};
};

TEST_F(ImageListBuilder, ControlsCarryTheirTextsAndNames) {
    EXPECT_EQ(dialog_.windowTitle(), "Image List");
    EXPECT_EQ(dialog_.browseButton()->text(), "Browse Folder...");
    EXPECT_EQ(dialog_.saveAndCloseButton()->text(), "Save and Close");
    EXPECT_EQ(dialog_.cancelButton()->text(), "Cancel");
    EXPECT_EQ(dialog_.subfoldersCheck()->text(), "Include subfolders");
    bool labelled = false;
    // The buddy link is what ties a label to its field, so the text alone is not enough. One
    // matching label among those found sets the flag.
    for (QLabel* label : dialog_.findChildren<QLabel*>())
        labelled |= label->buddy() == dialog_.folderEdit() && label->text() == "Folder:";
    EXPECT_TRUE(labelled) << "the folder field is named by its label";
}

TEST_F(ImageListBuilder, CancelClosesWithoutAskingOrWriting) {
    Click(dialog_.cancelButton());
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_EQ(dialog_.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog_.saved());
    EXPECT_TRUE(dialogs_.CallsOf(Chooser::Save).empty());
}

TEST_F(ImageListBuilder, BrowseStartsAtTheCallersFolderThenAtTheChosenOne) {
    // The answers are used in order: the first click gets "pics", the second gets nullopt, which
    // stands for a cancelled chooser.
    dialogs_.folders = {dir_ / "pics", std::nullopt};
    Click(dialog_.browseButton());
    EXPECT_EQ(dialog_.folderEdit()->text().toStdString(), dir_ / "pics");
    Click(dialog_.browseButton());
    EXPECT_EQ(dialog_.folderEdit()->text().toStdString(), dir_ / "pics")
        << "a cancelled browse keeps the field";
    // The second chooser starts at the folder now in the field, no longer at the one given to the
    // constructor.
    EXPECT_EQ(dialogs_.StartsOf(Chooser::Folder),
              (std::vector<std::string>{dir_ / "start", dir_ / "pics"}));
}

TEST_F(ImageListBuilder, CancellingTheFileDialogStillClosesWithoutAList) {
    TypeFolder(dir_ / "pics");
    Click(dialog_.saveAndCloseButton());
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_FALSE(dialog_.saved());
    const auto saves = dialogs_.CallsOf(Chooser::Save);
    ASSERT_EQ(saves.size(), 1u);
    // The suggested file is "showlist.txt" inside the typed folder, not inside the caller's
    // "start".
    EXPECT_EQ(saves[0].start, dir_ / "pics/showlist.txt");
    EXPECT_EQ(saves[0].filter, ImageListBuilderDlg::kListFilter);
    EXPECT_EQ(saves[0].defaultExtension, "txt");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pics/showlist.txt"));
}

TEST_F(ImageListBuilder, SaveAndCloseWritesTheScannedPicturesRelativeToTheChosenFile) {
    TypeFolder(dir_ / "pics");
    // Without this click the list would hold b.jpg alone, as the link test below shows.
    QTest::mouseClick(dialog_.subfoldersCheck(), Qt::LeftButton);
    dialogs_.files = {dir_ / "pics/Holiday.txt"};
    Click(dialog_.saveAndCloseButton());
    EXPECT_FALSE(dialog_.isVisible());
    ASSERT_TRUE(dialog_.saved());
    EXPECT_EQ(dialog_.savedPath(), dir_ / "pics/Holiday.txt");
    const std::string text = ReadWholeFile(dir_ / "pics/Holiday.txt");
    // The comparison stops before the check line. Entries are relative to the folder of
    // Holiday.txt and use backslashes and CRLF on this system too: pics/Sub/c.gif becomes
    // "Sub\c.gif".
    EXPECT_EQ(text.substr(0, text.find(";[CRC]=")), "b.jpg\r\nSub\\c.gif\r\n");
    EXPECT_TRUE(messages_.shown.empty());
}

// A show's folder may hold "showlist.txt" as a link to a file of the user's
// (or to none yet): the overwrite question names the link; No keeps the link
// and its target, Yes replaces the link alone and keeps no backup through it.
TEST_F(ImageListBuilder, ALinkAsTheListIsAskedAboutAndOnlyTheLinkIsReplaced) {
    // Link targets count from the link's own folder, so "../home" means "home" beside "pics". The
    // first target exists and the second does not; with both answers that makes four rounds.
    for (const char* target : {"../home/.bashrc", "../home/not-yet.txt"}) {
        for (bool yes : {false, true}) {
            SCOPED_TRACE(std::string(target) + (yes ? ", Yes" : ", No"));
            // This also creates the "home" folder, so a write through the dangling link could
            // really produce not-yet.txt and be noticed below.
            dir_.Write("home/.bashrc", "the user's own");
            // Removes the name itself, never a link's target. It is needed because create_symlink
            // fails on an existing name, and a Yes round leaves a regular file there.
            std::filesystem::remove(dir_ / "pics/showlist.txt");
            std::filesystem::create_symlink(target, dir_ / "pics/showlist.txt");
            // Each round gets its own recorders and dialog: a save closes the dialog, and the
            // message count below must start from zero.
            testing_support::ScriptedMessages messages;
            testing_support::ScriptedAuthoringDialogs dialogs;
            ImageListBuilderDlg dialog(dir_ / "start", messages, dialogs);
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            dialog.folderEdit()->clear();
            QTest::keyClicks(dialog.folderEdit(), QString::fromStdString(dir_ / "pics"));
            dialogs.files = {dir_ / "pics/showlist.txt"};
            messages.AnswerNext(yes);
            QTest::mouseClick(dialog.saveAndCloseButton(), Qt::LeftButton);

            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].question);
            EXPECT_NE(messages.shown[0].text.find("is a link to \"" + std::string(target)),
                      std::string::npos)
                << messages.shown[0].text;
            EXPECT_EQ(ReadWholeFile(dir_ / "home/.bashrc"), "the user's own");
            EXPECT_FALSE(std::filesystem::exists(dir_ / "home/not-yet.txt"));
            EXPECT_FALSE(std::filesystem::exists(dir_ / "pics/showlist.bak"));
            // is_symlink looks at the name without following it: still a link after No, a regular
            // file after Yes.
            EXPECT_EQ(std::filesystem::is_symlink(dir_ / "pics/showlist.txt"), !yes);
            EXPECT_EQ(dialog.saved(), yes);
            if (yes) {
                const std::string text = ReadWholeFile(dir_ / "pics/showlist.txt");
                EXPECT_EQ(text.substr(0, text.find(";[CRC]=")), "b.jpg\r\n");
            }
        }
    }
}

TEST_F(ImageListBuilder, AFolderThatDoesNotExistIsReportedAndTheBuilderStaysOpen) {
    // The empty folder goes first, then a missing one. Both rounds use the same dialog, which
    // works only because the first failure leaves it open.
    for (const std::string& folder : {std::string(), dir_ / "nowhere"}) {
        TypeFolder(folder);
        Click(dialog_.saveAndCloseButton());
    }
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_TRUE(dialogs_.CallsOf(Chooser::Save).empty());
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.shown[1].text, kit::StringTable(kit::Program::Montarra).Text(210));
}

// The function the settings sheet and the wizard call: Cancel in the running
// modal dialog gives no list.
TEST(ImageListBuilderFunction, CancelGivesNothing) {
    // These tests have no fixture to bring up the application, so it is called for here, before
    // the builder creates its dialog.
    testing_support::TestApp();
    testing_support::ScriptedMessages messages;
    testing_support::ScriptedAuthoringDialogs dialogs;
    const authoring::ListBuilder build = authoring::MakeImageListBuilder(messages, dialogs);
    bool clicked = false;
    // The build call does not return until its dialog closes, so the click is queued beforehand
    // and runs once the modal loop handles events.
    QTimer::singleShot(0, [&clicked] {
        auto* dialog = qobject_cast<ImageListBuilderDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        clicked = true;
    });
    EXPECT_EQ(build(nullptr, "/"), std::nullopt);
    // Shows that the empty result came from the Cancel click and not from a call that never opened
    // the dialog.
    EXPECT_TRUE(clicked);
}

TEST(ImageListBuilderFunction, ASavedListComesBackAsItsPath) {
    testing_support::TestApp();
    testing_support::TempDir dir;
    dir.Write("a.jpg", "x");
    testing_support::ScriptedMessages messages;
    testing_support::ScriptedAuthoringDialogs dialogs;
    dialogs.files = {dir / "list.txt"};
    const authoring::ListBuilder build = authoring::MakeImageListBuilder(messages, dialogs);
    QTimer::singleShot(0, [&dir] {
        auto* dialog = qobject_cast<ImageListBuilderDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        QTest::keyClicks(dialog->folderEdit(), QString::fromStdString(dir.path()));
        QTest::mouseClick(dialog->saveAndCloseButton(), Qt::LeftButton);
    });
    EXPECT_EQ(build(nullptr, dir.path()), dir / "list.txt");
    EXPECT_TRUE(std::filesystem::exists(dir / "list.txt"));
}

} // namespace
