#include "authoring/edit/BitmapButton.h"
#include "authoring/edit/CEditShowSheet.h"
#include "authoring/edit/CPageEditInfo.h"
#include "authoring/edit/CPageEditSequence.h"
#include "authoring/edit/CPageEditSound.h"
#include "authoring/edit/RunEditShow.h"

#include "authoring/core/CMontarraDoc.h"
#include "authoring/core/ImageListFromFolder.h"
#include "kit/core/StringTable.h"
#include "picture/CPicture.h"
#include "picture/CPicturePreview.h"
#include "show/PictureTest.h"
#include "show/PlayList.h"
#include "tests/sound/FakeSoundMedia.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedAuthoringDialogs.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempProfile.h"

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <QUndoStack>

#include <cstdio>

#include <filesystem>
#include <functional>

using authoring::BitmapButton;
using authoring::CEditPage;
using authoring::CEditShowSheet;
using testing_support::ReadWholeFile;
using Chooser = testing_support::ScriptedAuthoringDialogs::Chooser;

namespace {

// Fetches a message by its number from the program's string table, so most expected messages are
// compared with the table and not with a second copy of the wording.
std::string Text(int id) {
    return kit::StringTable(kit::Program::Montarra).Text(id);
}

// A show folder with five small pictures in a list, and the sheet on it.
class EditShowSheet : public ::testing::Test, testing_support::WithTestApp {
protected:
    // sheet_ is a member, so it was constructed with services_ before this runs. The pointers and
    // the help callback are therefore filled in afterwards, and must be in place before a test
    // opens the sheet.
    void SetUp() override {
        services_.messages = &messages_;
        services_.dialogs = &dialogs_;
        services_.showHelp = [this](const std::string& topic) { helpTopics_.push_back(topic); };
        std::filesystem::create_directories(dir_ / "show/pics");
        const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
        // pictures_[i] is the file p(i+1), so pictures_[2] is p3.png.bmp. The helper Pictures()
        // and the order tables below use the number in the file name, while selected() counts from
        // 0.
        for (int i = 0; i < 5; ++i) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(colours[i]);
            const std::string path = dir_ / ("show/pics/p" + std::to_string(i + 1) + ".png.bmp");
            // The format is passed explicitly. A failed assertion in SetUp keeps the test body
            // from running, so no test works with fewer than five pictures.
            ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
            pictures_.push_back(path);
        }
    }

    // Takes full paths, which end up in the file relative to the list's folder. An ASSERT inside a
    // helper ends the helper but not the calling test, so the test goes on after a failure here;
    // the same holds for Open and ClickTab.
    void WriteList(const std::vector<std::string>& pictures) {
        ASSERT_TRUE(authoring::SaveImageList(pictures, listPath_, messages_));
    }
    // Can be called again on the same sheet: Load replaces what the sheet held, including unsaved
    // edits, which the tests that loop over cases rely on. The wait lets the window appear before
    // clicks and focus changes are sent to it.
    void Open(const std::string& password = {}) {
        sheet_.Load("Showlist.txt", dir_ / "show/", password);
        sheet_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet_));
    }
    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Clicks the middle of the tab instead of calling setCurrentIndex, so the page change takes
    // the same way as a user's click. The assertion stops this helper if the click did not land.
    void ClickTab(int index) {
        QTabBar* bar = sheet_.tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(sheet_.tabs()->currentIndex(), index);
    }
    // Ctrl+A and Delete clear the old content first, so the text replaces what was there. Since it
    // uses nothing but keys, it works for a QLineEdit as well as for the QPlainTextEdit of the
    // info page.
    void TypeInto(QWidget* field, const QString& text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    authoring::CPageEditSequence* Sequence() { return sheet_.sequencePage(); }
    // Reads the rows from the list box itself and not from the session, so a page that failed to
    // refresh after a change is noticed.
    std::vector<std::string> Shown(CEditPage* page) {
        std::vector<std::string> rows;
        for (int i = 0; i < page->listBox()->count(); ++i)
            rows.push_back(page->listBox()->item(i)->text().toStdString());
        return rows;
    }
    // The rows the list box shows for pictures `numbers`: relative to the list.
    std::vector<std::string> Pictures(std::initializer_list<int> numbers) {
        std::vector<std::string> out;
        for (int n : numbers)
            out.push_back("pics/p" + std::to_string(n) + ".png.bmp");
        return out;
    }
    // Loads the file from disk into a new PlayList, independent of the sheet's own state.
    // IsIntact() on the result tells whether the check line fits the lines above it.
    show::PlayList ReadBack() {
        show::PlayList list;
        list.LoadListFile(listPath_);
        return list;
    }

    // Declared first because members are built in this order: profile_ and listPath_ need its
    // path. It is also destroyed last, after everything that uses the folder.
    testing_support::TempDir dir_;
    // The sheet keeps its size in the profile: a fresh one per test.
    testing_support::TempProfile profile_{dir_ / "config"};
    std::string listPath_ = dir_ / "show/Showlist.txt";
    std::vector<std::string> pictures_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedAuthoringDialogs dialogs_;
    std::vector<std::string> helpTopics_;
    authoring::AuthoringServices services_;
    // Declared last, so it is built after the services and destroyed before the fakes that the
    // services point to. Moving it up would leave the sheet with dangling pointers during
    // teardown.
    CEditShowSheet sheet_{services_};
};

TEST_F(EditShowSheet, PagesControlsAndBitmapsCarryTheirNames) {
    WriteList(pictures_);
    Open();
    EXPECT_EQ(sheet_.tabs()->tabText(0), "Image Sequence");
    EXPECT_EQ(sheet_.tabs()->tabText(1), "Info Texts");
    EXPECT_EQ(sheet_.tabs()->tabText(2), "Image Sound");
    for (CEditPage* page : std::initializer_list<CEditPage*>{
             sheet_.sequencePage(), sheet_.infoPage(), sheet_.soundPage()}) {
        for (int id : {CEditPage::kFirstId, CEditPage::kPreviousId, CEditPage::kNextId,
                       CEditPage::kLastId}) {
            BitmapButton* button = page->navigationButton(id);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->hasBitmaps()) << id;
            EXPECT_FALSE(button->accessibleName().isEmpty()) << id;
        }
    }
    EXPECT_TRUE(Sequence()->moveUpButton()->hasBitmaps());
    EXPECT_TRUE(Sequence()->moveDownButton()->hasBitmaps());
    EXPECT_EQ(Sequence()->moveUpButton()->toolTip(), "Move image up");
    EXPECT_EQ(Sequence()->moveDownButton()->toolTip(), "Move image down");
    EXPECT_EQ(Shown(Sequence()), Pictures({1, 2, 3, 4, 5}));
    // The position field counts from 1, so the entry with index 0 shows as "1".
    EXPECT_EQ(Sequence()->positionEdit()->text(), "1");
    EXPECT_EQ(sheet_.windowTitle(), "Showlist.txt - Edit Show");
}

TEST_F(EditShowSheet, NavigationButtonsStepThroughTheListAndStopAtItsEnds) {
    WriteList(pictures_);
    Open();
    auto* page = Sequence();
    // The steps run in sequence on one open sheet, each starting where the one before ended. From
    // index 0, Previous stays at 0, Next goes to 1, Last to 4, Next stays at 4, Previous goes to 3
    // and First back to 0.
    const std::pair<int, int> steps[] = {
        {CEditPage::kPreviousId, 0}, {CEditPage::kNextId, 1},     {CEditPage::kLastId, 4},
        {CEditPage::kNextId, 4},     {CEditPage::kPreviousId, 3}, {CEditPage::kFirstId, 0},
    };
    for (const auto& [id, expected] : steps) {
        Click(page->navigationButton(id));
        EXPECT_EQ(page->selected(), expected) << id;
        EXPECT_EQ(page->positionEdit()->text().toInt(), expected + 1);
        EXPECT_EQ(page->shownPath(), pictures_[static_cast<std::size_t>(expected)]);
        ASSERT_NE(page->shownPicture(), nullptr) << "the preview shows the picture";
    }
}

TEST_F(EditShowSheet, AnEmptyListIgnoresEverythingButInsert) {
    WriteList({});
    Open();
    auto* page = Sequence();
    for (int id :
         {CEditPage::kFirstId, CEditPage::kPreviousId, CEditPage::kNextId, CEditPage::kLastId})
        Click(page->navigationButton(id));
    Click(page->moveUpButton());
    Click(page->moveDownButton());
    Click(page->changeButton());
    Click(page->removeButton());
    EXPECT_EQ(page->listBox()->count(), 0);
    // With no entries the selection is -1. The buttons clicked above must neither change the
    // session nor show a message.
    EXPECT_EQ(page->selected(), -1);
    EXPECT_FALSE(sheet_.session().modified());
    EXPECT_TRUE(messages_.shown.empty());

    // Insert is the way out of the empty state: the new entry lands at index 0 and becomes the
    // selection. The chooser is expected to start in the list's folder.
    dialogs_.files = {pictures_[2]};
    Click(page->insertButton());
    EXPECT_EQ(Shown(page), Pictures({3}));
    EXPECT_EQ(page->selected(), 0);
    EXPECT_EQ(dialogs_.CallsOf(Chooser::Open).at(0).start, dir_ / "show/");
}

TEST_F(EditShowSheet, ChangeOnTheLastOfFive) {
    struct Case {
        const char* newPosition;
        std::vector<int> order;
    };
    // Each row moves p5, the last of five, to the typed position. "3" makes it third: 1, 2, 5, 3,
    // 4. "0" works like "1", while "99" and "-3" both leave it at the end.
    const Case cases[] = {
        {"1", {5, 1, 2, 3, 4}},  {"0", {5, 1, 2, 3, 4}}, {"99", {1, 2, 3, 4, 5}},
        {"-3", {1, 2, 3, 4, 5}}, {"3", {1, 2, 5, 3, 4}},
    };
    WriteList(pictures_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newPosition);
        // Opening again drops the unsaved order of the previous case, so each case starts from 1
        // to 5.
        Open();
        auto* page = Sequence();
        Click(page->navigationButton(CEditPage::kLastId));
        TypeInto(page->newPositionEdit(), QString::fromUtf8(c.newPosition));
        Click(page->changeButton());
        std::vector<std::string> expected;
        for (int n : c.order)
            expected.push_back(Pictures({n}).front());
        EXPECT_EQ(Shown(page), expected);
        // The selection stays on index 4 and does not follow the picture. After "1" it therefore
        // rests on p4, unlike Move up and Move down, where it goes along with the moved picture.
        EXPECT_EQ(page->selected(), 4) << "the selection keeps its place";
    }
    // Text that is not a number is answered with a message. It is the single message expected in
    // this test, so the out-of-range numbers above must have passed silently.
    TypeInto(Sequence()->newPositionEdit(), QStringLiteral("x"));
    Click(Sequence()->changeButton());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{Text(61712)});
    EXPECT_EQ(Text(61712), "Please enter an integer.");
}

TEST_F(EditShowSheet, MovingAndRemovingFollowTheSelection) {
    WriteList(pictures_);
    Open();
    auto* page = Sequence();
    Click(page->moveUpButton()); // at the top: nothing
    EXPECT_EQ(Shown(page), Pictures({1, 2, 3, 4, 5}));
    Click(page->moveDownButton());
    EXPECT_EQ(Shown(page), Pictures({2, 1, 3, 4, 5}));
    // The selection went from 0 to 1 together with p1, which is why the Move up that follows
    // brings back the first order.
    EXPECT_EQ(page->selected(), 1);
    Click(page->moveUpButton());
    EXPECT_EQ(Shown(page), Pictures({1, 2, 3, 4, 5}));
    EXPECT_EQ(page->selected(), 0);

    Click(page->navigationButton(CEditPage::kLastId));
    Click(page->removeButton());
    EXPECT_EQ(Shown(page), Pictures({1, 2, 3, 4}));
    EXPECT_EQ(page->selected(), 3) << "the new last is selected";
    Click(page->navigationButton(CEditPage::kFirstId));
    Click(page->removeButton());
    EXPECT_EQ(Shown(page), Pictures({2, 3, 4}));
    // Removing the first entry keeps index 0, which is now p2. Removing the last one has no entry
    // left at its index, so there the selection steps back by one, from 4 to 3.
    EXPECT_EQ(page->selected(), 0);
}

TEST_F(EditShowSheet, InsertTakesOnlyPicturesUnderTheListsFolder) {
    WriteList({pictures_[0], pictures_[1]});
    Open();
    auto* page = Sequence();
    dir_.Write("other/x.jpg", "x");
    // Each click on Insert takes the next of these files. The first lies outside the list's folder
    // and is refused with string 102; the second is used by the second click.
    dialogs_.files = {dir_ / "other/x.jpg", dir_ / "SHOW/pics/p4.png.bmp"};
    Click(page->insertButton());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{Text(102)});
    EXPECT_EQ(Shown(page), Pictures({1, 2}));

    Click(page->navigationButton(CEditPage::kNextId));
    Click(page->insertButton()); // the folder's name in another letter case
    // The new picture goes in before the selected one: with p2 selected at index 1, p4 takes index
    // 1, p2 moves to index 2, and p4 is selected. The folder is compared without regard to letter
    // case, and the row shows the path below it.
    EXPECT_EQ(Shown(page), Pictures({1, 4, 2}));
    EXPECT_EQ(page->selected(), 1);
    EXPECT_EQ(dialogs_.CallsOf(Chooser::Open).at(0).filter, show::PictureTest::kFilter);
}

TEST_F(EditShowSheet, ASecondProtectedPictureDoesNotAskForThePasswordAgain) {
    dir_.Write("show/a.xgp", "x");
    dir_.Write("show/b.XGP", "x");
    WriteList({pictures_[0]});
    Open();
    dialogs_.files = {dir_ / "show/a.xgp", dir_ / "show/b.XGP"};
    // One password is queued for two inserts. The first asks and the session keeps the answer in
    // previewPassword(); the second, whose extension is in capitals, must reuse it, so the count
    // of password dialogs stays at 1.
    dialogs_.passwords = {std::string("secret")};
    Click(Sequence()->insertButton());
    EXPECT_EQ(dialogs_.CallsOf(Chooser::Password).size(), 1u);
    EXPECT_EQ(sheet_.session().previewPassword(), "secret");
    Click(Sequence()->insertButton());
    EXPECT_EQ(dialogs_.CallsOf(Chooser::Password).size(), 1u);
    // Both files hold just an "x" and cannot be shown as pictures, yet they are inserted: one
    // entry from the list plus two makes three.
    EXPECT_EQ(Sequence()->listBox()->count(), 3);
}

TEST_F(EditShowSheet, AVideoLinePreviewsTheBuiltInPicture) {
    dir_.Write("show/clip.avi", "not really a video");
    WriteList({dir_ / "show/clip.avi"});
    Open();
    const picture::CPicture* shown = Sequence()->shownPicture();
    ASSERT_NE(shown, nullptr);
    // Loads the expected picture from the program's resources and compares the sizes, since the
    // preview shows this picture for a video line and not a frame of the clip.
    picture::CPicture builtIn;
    ASSERT_TRUE(builtIn.LoadFromResource(254, "GIF"));
    EXPECT_EQ(QSize(shown->width(), shown->height()), QSize(builtIn.width(), builtIn.height()));
}

TEST_F(EditShowSheet, AnInfoTextWithLineBreaksSurvivesSaveAndReload) {
    WriteList(pictures_);
    Open();
    ClickTab(1);
    auto* page = sheet_.infoPage();
    Click(page->navigationButton(CEditPage::kNextId));
    QPlainTextEdit* info = page->infoEdit();
    info->setFocus();
    QTest::keyClicks(info, QStringLiteral("Our hotel"));
    QTest::keyClick(info, Qt::Key_Return);
    QTest::keyClicks(info, QStringLiteral("second floor"));
    Click(page->navigationButton(CEditPage::kNextId)); // stores the text
    Click(page->navigationButton(CEditPage::kPreviousId));
    // Going to the next entry and back makes the page reload the field from the stored entry, so
    // this checks what was stored and not what was typed.
    EXPECT_EQ(info->toPlainText(), "Our hotel\nsecond floor");

    Click(sheet_.okButton()); // replaces the list, keeping a .bak
    EXPECT_FALSE(sheet_.isVisible());
    EXPECT_TRUE(sheet_.listWritten());
    // One line break has three forms: "\n" in the edit field, "<BR>" in the file, and "\r\n" in
    // the entry PlayList returns. The closing "\r\n" in the search text makes sure nothing follows
    // the text on that line.
    EXPECT_NE(ReadWholeFile(listPath_).find("p2.png.bmp;[INFO]=Our hotel<BR>second floor\r\n"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "show/Showlist.bak"));
    const show::PlayList read = ReadBack();
    EXPECT_TRUE(read.IsIntact());
    show::PlayEntry entry;
    // Entries count from 0, so index 1 is p2, the picture that got the text.
    ASSERT_TRUE(read.EntryAt(1, entry));
    EXPECT_EQ(entry.infoText, "Our hotel\r\nsecond floor");

    Open();
    ClickTab(1);
    Click(sheet_.infoPage()->navigationButton(CEditPage::kNextId));
    EXPECT_EQ(sheet_.infoPage()->infoEdit()->toPlainText(), "Our hotel\nsecond floor");
}

TEST_F(EditShowSheet, TheSoundPageStoresARelativeSoundAndItsClass) {
    dir_.Write("show/snd/Bell.wav", "x");
    dir_.Write("elsewhere/x.wav", "x");
    WriteList(pictures_);
    Open();
    ClickTab(2);
    auto* page = sheet_.soundPage();
    // Browse takes one file per click. The first is outside the list's folder, gives string 102
    // and leaves the field empty; the second is inside and appears relative to the list.
    dialogs_.files = {dir_ / "elsewhere/x.wav", dir_ / "show/snd/Bell.wav"};
    Click(page->browseButton());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{Text(102)});
    EXPECT_TRUE(page->soundEdit()->text().isEmpty());
    Click(page->browseButton());
    EXPECT_EQ(page->soundEdit()->text(), "snd/Bell.wav");
    // A sound starts out in class A. Class B is chosen next so that the file must show the changed
    // value.
    EXPECT_TRUE(page->classAButton()->isChecked());
    Click(page->classBButton());
    EXPECT_EQ(dialogs_.CallsOf(Chooser::Open).at(0).filter,
              authoring::CPageEditSound::kSoundFilter);

    ClickTab(0); // leaving the page stores the edit
    Click(Sequence()->moveDownButton());
    ClickTab(2);
    EXPECT_EQ(page->selected(), 1) << "the pages share the selection, which followed the picture";
    EXPECT_EQ(page->soundEdit()->text(), "snd/Bell.wav");
    EXPECT_TRUE(page->classBButton()->isChecked());
    // After the move the order is p2, p1, and so on, so the first entry is now p2, which has no
    // sound. A page still working with the old order would show Bell.wav here.
    Click(page->navigationButton(CEditPage::kFirstId));
    EXPECT_TRUE(page->soundEdit()->text().isEmpty()) << "the page follows the new order";

    messages_.AnswerNext(true);
    Click(sheet_.okButton());
    // The field shows the path with "/", while the file gets "\\". The sound stays with p1
    // although p1 is now the second line.
    EXPECT_NE(ReadWholeFile(listPath_).find("p1.png.bmp;[SOUND]=snd\\Bell.wav;[SOUNDTYPE]=B\r\n"),
              std::string::npos);
    EXPECT_TRUE(ReadBack().IsIntact());
}

// Cancel writes nothing. With edits on the undo stack it first asks: No
// keeps the sheet and its edits, Yes closes. Undone edits are no edits.
TEST_F(EditShowSheet, CancelAsksBeforeItDiscardsEditsAndWritesNothing) {
    struct Case {
        const char* what;
        int moves;
        int undos;
        std::vector<bool> answers;
        bool asks;
    };
    // In the last case one move leaves an edit, so the first Cancel asks and gets No, and the
    // second asks again and gets Yes. That makes two identical questions. In the second case the
    // undo brings the stack back to clean, so nothing is asked.
    const Case cases[] = {
        {"no edit", 0, 0, {}, false},
        {"an edit, then undone", 1, 1, {}, false},
        {"an edit, No then Yes", 1, 0, {false, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every round starts with a newly written list and an empty message record, so neither the
        // file nor the questions of one case can affect the next.
        std::remove(listPath_.c_str());
        WriteList(pictures_);
        const std::string before = ReadWholeFile(listPath_);
        messages_.shown.clear();
        Open();
        for (int i = 0; i < c.moves; ++i)
            Click(Sequence()->moveDownButton());
        for (int i = 0; i < c.undos; ++i)
            sheet_.OnUndo();
        for (bool answer : c.answers)
            messages_.AnswerNext(answer);
        Click(sheet_.cancelButton());
        if (c.asks) {
            EXPECT_TRUE(sheet_.isVisible()) << "No keeps the sheet";
            EXPECT_FALSE(sheet_.undoStack()->isClean()) << "and its edit";
            Click(sheet_.cancelButton());
        }
        EXPECT_FALSE(sheet_.isVisible());
        EXPECT_EQ(ReadWholeFile(listPath_), before);
        const std::vector<std::string> asked =
            c.asks ? std::vector<std::string>(2, "Discard the changes to \"Showlist.txt\"?")
                   : std::vector<std::string>{};
        EXPECT_EQ(messages_.Texts(), asked);
    }
}

TEST_F(EditShowSheet, OkWritesOnlyAChangedOrDamagedList) {
    WriteList(pictures_);
    const std::string before = ReadWholeFile(listPath_);
    Open();
    Click(sheet_.okButton());
    // Nothing was edited and the check line fits, so OK closes without touching the file.
    EXPECT_FALSE(sheet_.listWritten());
    EXPECT_TRUE(messages_.shown.empty());

    // Reordered by hand: the check line no longer fits and OK renews it.
    dir_.Write("show/Showlist.txt",
               "pics\\p2.png.bmp\r\npics\\p1.png.bmp\r\n" + before.substr(before.find(";[CRC]=")));
    // The file now holds two pictures above the check line made for five. Making sure it counts as
    // damaged matters, because no edit follows: the damage is the one reason OK has to write.
    ASSERT_FALSE(ReadBack().IsIntact());
    Open();
    Click(sheet_.okButton());
    EXPECT_TRUE(sheet_.listWritten());
    EXPECT_TRUE(messages_.shown.empty()) << "the list opened is saved without a question";
    EXPECT_TRUE(ReadBack().IsIntact());
}

TEST_F(EditShowSheet, AListThatCannotBeReadIsReportedAndOpensEmpty) {
    // No list was written, so the file is missing. The sheet reports string 202 with the full path
    // and still opens, without entries.
    Open();
    EXPECT_EQ(messages_.Texts(),
              std::vector<std::string>{kit::Printf(Text(202).c_str(), listPath_.c_str())});
    EXPECT_EQ(Sequence()->listBox()->count(), 0);
}

TEST_F(EditShowSheet, HelpOpensTheEditShowTopic) {
    WriteList(pictures_);
    Open();
    Click(sheet_.helpButton());
    // F1 must lead to the same topic as the Help button, so the topic is recorded twice.
    QTest::keyClick(&sheet_, Qt::Key_F1);
    EXPECT_EQ(helpTopics_, (std::vector<std::string>{"editshow.htm", "editshow.htm"}));
}

// The list file opened is replaced without a question; a file that was not
// there when the sheet opened is someone else's, and No keeps the sheet open
// with every edit.
TEST_F(EditShowSheet, NoToReplacingAnotherFileKeepsTheSheetAndItsEdits) {
    Open(); // no list yet: string 202, an empty list
    dialogs_.files = {pictures_[0]};
    Click(Sequence()->insertButton());
    // The file appears after Open, so the sheet did not load it. That difference is what makes OK
    // ask with string 226 here, while a list that was loaded is replaced without a question.
    const std::string theirs = dir_.Write("show/Showlist.txt", "theirs.jpg\r\n");
    messages_.shown.clear();
    messages_.AnswerNext(false);
    Click(sheet_.okButton());
    EXPECT_EQ(messages_.Texts(),
              std::vector<std::string>{kit::Printf(Text(226).c_str(), theirs.c_str())});
    EXPECT_TRUE(sheet_.isVisible());
    EXPECT_EQ(Shown(Sequence()), Pictures({1}));
    EXPECT_EQ(ReadWholeFile(theirs), "theirs.jpg\r\n");

    // The answer No was used up by the first OK. The second OK asks again, and Yes lets it write
    // the list and close.
    messages_.AnswerNext(true);
    Click(sheet_.okButton());
    EXPECT_FALSE(sheet_.isVisible());
    EXPECT_EQ(ReadBack().GetCount(), 1);
}

// A sound name keeps its bytes when only its class changes, whatever code
// page wrote it; a typed full path is stored relative to the list.
TEST_F(EditShowSheet, SoundNamesKeepTheirBytes) {
    struct Case {
        const char* name;
        std::string stored;
        std::function<void(authoring::CPageEditSound*)> edit;
        std::string written;
    };
    // Each row gives the bytes stored after [SOUND]=, an edit, and the bytes expected up to the
    // end of the line. Paths are relative to show/, so x.wav one folder above becomes "..\\x.wav".
    // A typed path outside the folder is accepted this way, whereas Browse refuses such a file.
    const Case cases[] = {
        {"Windows-1252, class changed", "M\xFCller.wav",
         [this](auto* page) { Click(page->classBButton()); }, "M\xFCller.wav;[SOUNDTYPE]=B"},
        {"UTF-8, class changed", "M\xC3\xBCller.wav",
         [this](auto* page) { Click(page->classBButton()); }, "M\xC3\xBCller.wav;[SOUNDTYPE]=B"},
        {"Windows-1252 in a subfolder", "snd\\\xE9t\xE9.wav",
         [this](auto* page) { Click(page->classBButton()); }, "snd\\\xE9t\xE9.wav;[SOUNDTYPE]=B"},
        {"a typed full path elsewhere", "a.wav",
         [this](auto* page) {
             TypeInto(page->soundEdit(), QString::fromStdString(dir_ / "x.wav"));
         },
         "..\\x.wav;[SOUNDTYPE]=A"},
        {"a typed full path inside", "a.wav",
         [this](auto* page) {
             TypeInto(page->soundEdit(), QString::fromStdString(dir_ / "show/snd/b.wav"));
         },
         "snd\\b.wav;[SOUNDTYPE]=A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written as raw bytes and not through WriteList, so the sound name enters the file
        // exactly as the case gives it. The second picture gives the Next button an entry to go
        // to.
        dir_.Write("show/Showlist.txt", "pics\\p1.png.bmp;[SOUND]=" + c.stored +
                                            ";[SOUNDTYPE]=A\r\npics\\p2.png.bmp\r\n");
        Open();
        ClickTab(2);
        auto* page = sheet_.soundPage();
        c.edit(page);
        Click(page->navigationButton(CEditPage::kNextId)); // stores the edit
        Click(sheet_.okButton());
        ASSERT_FALSE(sheet_.isVisible());
        EXPECT_NE(ReadWholeFile(listPath_).find("pics\\p1.png.bmp;[SOUND]=" + c.written + "\r\n"),
                  std::string::npos)
            << ReadWholeFile(listPath_);
    }
}

// Every change of the order, a text or a sound can be taken back and done
// again; what OK writes is the state the sheet shows.
TEST_F(EditShowSheet, UndoAndRedoComeBackToWhatTheListFileGets) {
    using Step = std::function<void()>;
    // Fetches the list box at each use. The steps below capture this and one another by reference,
    // so they are valid only inside this test.
    auto list = [this] { return Sequence()->listBox(); };
    const Step down = [&] { QTest::keyClick(list(), Qt::Key_Down, Qt::ControlModifier); };
    const Step remove = [&] { QTest::keyClick(list(), Qt::Key_Delete); };
    const Step undo = [&] { QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier); };
    const Step redo = [&] {
        QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    };
    // The buttons do what the keys do, and can be pressed only when there is
    // something to take back or do again.
    const Step undoButton = [&] {
        // An ASSERT in a lambda leaves the lambda alone: a disabled button fails the test, but the
        // remaining steps still run.
        ASSERT_TRUE(sheet_.undoButton()->isEnabled());
        Click(sheet_.undoButton());
    };
    const Step redoButton = [&] {
        ASSERT_TRUE(sheet_.redoButton()->isEnabled());
        Click(sheet_.redoButton());
    };
    const Step nothingToUndo = [&] {
        EXPECT_FALSE(sheet_.undoButton()->isEnabled());
        EXPECT_FALSE(sheet_.redoButton()->isEnabled());
    };
    const Step onlyRedo = [&] {
        EXPECT_FALSE(sheet_.undoButton()->isEnabled());
        EXPECT_TRUE(sheet_.redoButton()->isEnabled());
    };
    // Entering the text counts as one change: it is stored when the page is left, and a single
    // undo afterwards takes back the whole word, as the case "text, undo" expects.
    const Step text = [&] {
        ClickTab(1);
        TypeInto(sheet_.infoPage()->infoEdit(), QStringLiteral("hello"));
        ClickTab(0); // leaving the page stores it
    };
    const Step sound = [&] {
        ClickTab(2);
        Click(sheet_.soundPage()->classBButton());
        TypeInto(sheet_.soundPage()->soundEdit(), QStringLiteral("s.wav"));
        ClickTab(0);
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string written; // empty: OK writes nothing
    };
    const std::string p1 = "pics\\p1.png.bmp\r\n", p2 = "pics\\p2.png.bmp\r\n",
                      p3 = "pics\\p3.png.bmp\r\n";
    // The longest case, from p1 p2 p3: remove gives p2 p3, the move p3 p2, the first undo p2 p3,
    // the second p1 p2 p3, and the redo repeats the removal, giving p2 p3. In "a new change drops
    // the redo", the final redo must do nothing, or the undone move would come back.
    const Case cases[] = {
        {"move, undo", {down, undo}, ""},
        {"move, undo, redo", {down, undo, redo}, p2 + p1 + p3},
        {"move twice, undo once", {down, down, undo}, p2 + p1 + p3},
        {"remove, undo", {remove, undo}, ""},
        {"remove, move, undo, undo, redo", {remove, down, undo, undo, redo}, p2 + p3},
        {"text, undo", {text, undo}, ""},
        {"text, undo, redo", {text, undo, redo}, "pics\\p1.png.bmp;[INFO]=hello\r\n" + p2 + p3},
        {"sound, move, undo",
         {sound, down, undo},
         "pics\\p1.png.bmp;[SOUND]=s.wav;[SOUNDTYPE]=B\r\n" + p2 + p3},
        {"undo with nothing done", {undo, redo}, ""},
        {"a new change drops the redo", {down, undo, remove, redo}, p2 + p3},
        {"move, Undo button", {nothingToUndo, down, undoButton, onlyRedo}, ""},
        {"remove, Undo, Redo buttons", {remove, undoButton, redoButton}, p2 + p3},
        {"text, Undo button", {text, undoButton}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(listPath_);
        WriteList({pictures_[0], pictures_[1], pictures_[2]});
        const std::string before = ReadWholeFile(listPath_);
        // Loading also empties the undo stack. The case that begins with nothingToUndo depends on
        // it, since the same sheet went through the edits of the earlier cases.
        Open();
        list()->setFocus();
        for (const Step& step : c.steps) {
            // The text and sound steps leave the focus in fields on other pages, so it is put back
            // on the list before each step that may send it keys.
            list()->setFocus();
            step();
        }
        Click(sheet_.okButton());
        ASSERT_FALSE(sheet_.isVisible());
        const std::string after = ReadWholeFile(listPath_);
        // When all changes were taken back the file must be the same byte for byte, check line
        // included. Otherwise the lines before the check line are compared and the renewed check
        // line is tested by reading the file back.
        if (c.written.empty()) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_EQ(after.substr(0, after.find(";[CRC]=")), c.written);
            EXPECT_TRUE(ReadBack().IsIntact());
        }
    }
}

TEST_F(EditShowSheet, UndoAndRedoButtonsNameTheirKeys) {
    WriteList(pictures_);
    Open();
    EXPECT_NE(sheet_.undoButton()->toolTip().indexOf(QStringLiteral("Ctrl+Z")), -1);
    EXPECT_NE(sheet_.redoButton()->toolTip().indexOf(QStringLiteral("Ctrl+Shift+Z")), -1);
    EXPECT_TRUE(sheet_.undoButton()->isVisible());
    EXPECT_TRUE(sheet_.redoButton()->isVisible());
}

TEST_F(EditShowSheet, KeysOfTheListAndThePositionField) {
    WriteList(pictures_);
    Open();
    auto* page = Sequence();
    page->listBox()->setFocus(); // the keys are the list's own
    QTest::keyClick(page->listBox(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Shown(page), Pictures({2, 1, 3, 4, 5}));
    EXPECT_EQ(page->selected(), 1);
    QTest::keyClick(page->listBox(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Shown(page), Pictures({1, 2, 3, 4, 5}));

    // Two entries chosen together move and go together.
    page->listBox()->item(3)->setSelected(true);
    // Row 0 (p1) is still selected from the move before, and row 3 (p4) joins it. Each moves down
    // by one, giving 2, 1, 3, 5, 4, and both stay selected, so Delete then removes p1 and p4 and
    // leaves 2, 3, 5.
    QTest::keyClick(page->listBox(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Shown(page), Pictures({2, 1, 3, 5, 4}));
    QTest::keyClick(page->listBox(), Qt::Key_Delete);
    EXPECT_EQ(Shown(page), Pictures({2, 3, 5}));

    Click(page->navigationButton(CEditPage::kLastId));
    TypeInto(page->newPositionEdit(), QStringLiteral("1"));
    QTest::keyClick(page->newPositionEdit(), Qt::Key_Return);
    EXPECT_TRUE(sheet_.isVisible()) << "Return in the field is Change, not OK";
    // Last selects p5 in 2, 3, 5, and position 1 puts it in front.
    EXPECT_EQ(Shown(page), Pictures({5, 2, 3}));
}

// Files dropped on the list from a file manager go in at the drop point, by
// the rules of Insert: pictures of the list's folder only.
TEST_F(EditShowSheet, PicturesDroppedOnTheListAreInsertedWhereTheyFall) {
    WriteList({pictures_[0], pictures_[1]});
    dir_.Write("elsewhere/x.jpg", "x");
    dir_.Write("show/notes.txt", "x");
    Open();
    QListWidget* list = Sequence()->listBox();
    auto* mime = new QMimeData;
    // Four files in one drop: two pictures of the show, a text file and a picture from elsewhere.
    // The two pictures go in together in the order given here, p5 before p4. The text file is
    // skipped without a message, and the outside picture gives string 102.
    mime->setUrls({QUrl::fromLocalFile(QString::fromStdString(pictures_[4])),
                   QUrl::fromLocalFile(QString::fromStdString(dir_ / "show/notes.txt")),
                   QUrl::fromLocalFile(QString::fromStdString(dir_ / "elsewhere/x.jpg")),
                   QUrl::fromLocalFile(QString::fromStdString(pictures_[3]))});
    // On the upper half of the second row: before it.
    const QRect row = list->visualItemRect(list->item(1));
    const QPoint at(row.left() + 5, row.top() + 2);
    // Enter, move and drop are sent in the order of a real drag, and to the viewport, because that
    // is the widget of an item view that receives drag events.
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(list->viewport(), &drop);
    EXPECT_EQ(Shown(Sequence()), Pictures({1, 5, 4, 2}));
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{Text(102)}) << "the picture elsewhere";
    // Drag and drop events do not own their mime data, so the test frees it, and not before the
    // last event has been handled.
    delete mime;
}

TEST_F(EditShowSheet, ThePagesShareTheSelectionAndMarkTextsAndSounds) {
    WriteList(pictures_);
    Open();
    Click(Sequence()->navigationButton(CEditPage::kLastId));
    ClickTab(1);
    EXPECT_EQ(sheet_.infoPage()->selected(), 4);
    TypeInto(sheet_.infoPage()->infoEdit(), QStringLiteral("t"));
    // Leaving the entry stores the text on p5 and moves the shared selection to 0, which the sound
    // page must then show as well.
    Click(sheet_.infoPage()->navigationButton(CEditPage::kFirstId));
    ClickTab(2);
    EXPECT_EQ(sheet_.soundPage()->selected(), 0);
    // The text was entered on the info page, but the row is read on the sound page: its list must
    // carry the mark too, as extra characters after the path and as a tooltip.
    const QString last = sheet_.soundPage()->listBox()->item(4)->text();
    EXPECT_TRUE(last.startsWith("pics/p5.png.bmp")) << last.toStdString();
    EXPECT_NE(last, "pics/p5.png.bmp") << "a mark for the text";
    EXPECT_FALSE(sheet_.soundPage()->listBox()->item(4)->toolTip().isEmpty());
}

TEST_F(EditShowSheet, PlaySoundsTheSelectedEntrysSound) {
    dir_.Write("show/snd/Bell.wav", "x");
    dir_.Write("show/Showlist.txt",
               "pics\\p1.png.bmp\r\npics\\p2.png.bmp;[SOUND]=SND\\bell.wav;[SOUNDTYPE]=A\r\n");
    testing_support::FakeSoundMedia media;
    sheet_.soundPage()->SetSoundMedia(&media);
    Open();
    ClickTab(2);
    auto* page = sheet_.soundPage();
    EXPECT_FALSE(page->playButton()->isEnabled()) << "the first picture has no sound";
    Click(page->navigationButton(CEditPage::kNextId));
    ASSERT_TRUE(page->playButton()->isEnabled());
    Click(page->playButton());
    Click(page->playButton());
    // The list spells the sound SND\\bell.wav, while the file on disk is snd/Bell.wav. The path
    // opened must be the one on disk, so the name is matched without regard to letter case.
    EXPECT_EQ(media.opened,
              (std::vector<std::string>{dir_ / "show/snd/Bell.wav", dir_ / "show/snd/Bell.wav"}));
    // The operator / binds tighter than +, so the path is built first and "close " is put in
    // front. Two plays give one close: the first sound is closed when the second starts, and the
    // second is still open.
    EXPECT_EQ(media.calls, std::vector<std::string>{"close " + dir_ / "show/snd/Bell.wav"})
        << "a second Play starts the sound again";
    page->SetSoundMedia(nullptr); // the fake goes before the sheet
}

TEST_F(EditShowSheet, TheSheetGrowsWithItsPreviewAndKeepsItsSize) {
    WriteList(pictures_);
    Open();
    const QSize small = sheet_.size();
    const QSize preview = Sequence()->preview()->size();
    sheet_.resize(small + QSize(200, 150));
    // Lets the layout react to the new size before the geometry of the controls is read.
    QApplication::processEvents();
    EXPECT_GT(Sequence()->preview()->width(), preview.width());
    EXPECT_GT(Sequence()->preview()->height(), preview.height());
    const QRect list = Sequence()->listBox()->geometry();
    const QRect remove = Sequence()->removeButton()->geometry();
    EXPECT_GT(remove.top(), list.bottom()) << "what stands below the list moves down";
    Click(sheet_.cancelButton());

    // A second sheet, built after the first has closed, takes its size from the profile. It is
    // neither loaded nor shown, so the size must be set during construction.
    CEditShowSheet again(services_);
    EXPECT_EQ(again.size(), small + QSize(200, 150));
}

} // namespace

namespace {

// Edit Show from the document: a folder show is turned into a list, the
// sheet runs, and the summary's picture lines come from the list.
TEST(RunEditShow, AFolderShowIsConvertedEditedAndSummarised) {
    // These tests have no fixture to set up the application, and Qt needs a QApplication before
    // the first widget is created.
    testing_support::TestApp();
    testing_support::TempDir dir;
    dir.Write("show/b.jpg", "x");
    dir.Write("show/a.jpg", "x");
    testing_support::ScriptedMessages messages;
    testing_support::ScriptedAuthoringDialogs dialogs;
    authoring::AuthoringServices services;
    services.messages = &messages;
    services.dialogs = &dialogs;
    authoring::CMontarraDoc doc;
    doc.settings.SetDefaults();
    doc.settings.loaded = true;
    // A folder show has type 1 and the folder in imageInfo. After the conversion the settings file
    // is expected to hold type 2.
    doc.settings.imageInfoType = 1;
    doc.settings.imageInfo = dir / "show";
    // Saving first gives the document its project folder and puts a show.ini on disk, which is
    // read again at the end.
    ASSERT_TRUE(doc.OnSaveDocument(dir / "show/show.ini", "016002"));
    ASSERT_EQ(doc.projectFolder, dir / "show/");

    messages.AnswerNext(true); // make a list
    messages.AnswerNext(true); // replace it with the edited one
    bool sawSheet = false;
    // RunEditShow does not return while the modal sheet is open, so the clicks are scheduled
    // beforehand and run inside the sheet's event loop. If no sheet is active the callback does
    // nothing, and sawSheet stays false to report it.
    QTimer::singleShot(0, [&sawSheet] {
        auto* sheet = qobject_cast<CEditShowSheet*>(QApplication::activeModalWidget());
        if (!sheet)
            return;
        sawSheet = true;
        QTest::mouseClick(sheet->sequencePage()->moveDownButton(), Qt::LeftButton);
        QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(authoring::RunEditShow(nullptr, doc, services));
    EXPECT_TRUE(sawSheet);
    // The list made from the folder begins with a.jpg, although b.jpg was written first. Moving
    // the first entry down gives b.jpg, a.jpg, and the document's picture lines must show that
    // edited order.
    EXPECT_EQ(doc.pictureLines.Lines(), (std::vector<std::string>{"b.jpg", "a.jpg"}));
    show::CShowParam saved;
    ASSERT_TRUE(saved.ReadFile(dir / "show/show.ini", messages));
    // Read from disk and not from doc, so the conversion must have been saved. That agrees with
    // doc.modified being false afterwards.
    EXPECT_EQ(saved.imageInfoType, 2);
    EXPECT_FALSE(doc.modified);
}

TEST(RunEditShow, DecliningTheConversionOpensNothing) {
    testing_support::TestApp();
    testing_support::ScriptedMessages messages;
    testing_support::ScriptedAuthoringDialogs dialogs;
    authoring::AuthoringServices services;
    services.messages = &messages;
    services.dialogs = &dialogs;
    authoring::CMontarraDoc doc;
    doc.settings.loaded = true;
    doc.pictureLines.Add("kept");
    // No answer is queued, which counts as No to the one question asked. The picture line added
    // above must survive, since a refusal may not rebuild the summary.
    EXPECT_FALSE(authoring::RunEditShow(nullptr, doc, services));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(doc.pictureLines.Lines(), std::vector<std::string>{"kept"});
}

} // namespace
