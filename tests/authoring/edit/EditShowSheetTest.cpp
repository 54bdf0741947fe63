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
#include "show/PictureTest.h"
#include "show/PlayList.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedAuthoringDialogs.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

using authoring::BitmapButton;
using authoring::CEditPage;
using authoring::CEditShowSheet;
using testing_support::ReadWholeFile;
using Chooser = testing_support::ScriptedAuthoringDialogs::Chooser;

namespace {

std::string Text(int id) {
    return kit::StringTable(kit::Program::Montarra).Text(id);
}

// A show folder with five small pictures in a list, and the sheet on it.
class EditShowSheet : public ::testing::Test, testing_support::WithTestApp {
protected:
    void SetUp() override {
        services_.messages = &messages_;
        services_.dialogs = &dialogs_;
        services_.showHelp = [this](const std::string& topic) { helpTopics_.push_back(topic); };
        std::filesystem::create_directories(dir_ / "show/pics");
        const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
        for (int i = 0; i < 5; ++i) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(colours[i]);
            const std::string path = dir_ / ("show/pics/p" + std::to_string(i + 1) + ".png.bmp");
            ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
            pictures_.push_back(path);
        }
    }

    void WriteList(const std::vector<std::string>& pictures) {
        ASSERT_TRUE(authoring::SaveImageList(pictures, listPath_, messages_));
    }
    void Open(const std::string& password = {}) {
        sheet_.Load("Showlist.txt", dir_ / "show/", password);
        sheet_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet_));
    }
    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void ClickTab(int index) {
        QTabBar* bar = sheet_.tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(sheet_.tabs()->currentIndex(), index);
    }
    void TypeInto(QWidget* field, const QString& text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    authoring::CPageEditSequence* Sequence() { return sheet_.sequencePage(); }
    std::vector<std::string> Shown(CEditPage* page) {
        std::vector<std::string> rows;
        for (int i = 0; i < page->listBox()->count(); ++i)
            rows.push_back(page->listBox()->item(i)->text().toStdString());
        return rows;
    }
    std::vector<std::string> Pictures(std::initializer_list<int> numbers) {
        std::vector<std::string> out;
        for (int n : numbers)
            out.push_back(pictures_[static_cast<std::size_t>(n - 1)]);
        return out;
    }
    show::PlayList ReadBack() {
        show::PlayList list;
        list.LoadListFile(listPath_);
        return list;
    }

    testing_support::TempDir dir_;
    std::string listPath_ = dir_ / "show/Showlist.txt";
    std::vector<std::string> pictures_;
    testing_support::ScriptedMessages messages_;
    testing_support::ScriptedAuthoringDialogs dialogs_;
    std::vector<std::string> helpTopics_;
    authoring::AuthoringServices services_;
    CEditShowSheet sheet_{services_};
};

TEST_F(EditShowSheet, PagesControlsAndBitmapsCarryTheirNames) {
    WriteList(pictures_);
    Open();
    EXPECT_EQ(sheet_.tabs()->tabText(0), "Image Sequence");
    EXPECT_EQ(sheet_.tabs()->tabText(1), "Image Informations");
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
    EXPECT_EQ(Shown(Sequence()), pictures_);
    EXPECT_EQ(Sequence()->positionEdit()->text(), "1");
}

TEST_F(EditShowSheet, NavigationButtonsStepThroughTheListAndStopAtItsEnds) {
    WriteList(pictures_);
    Open();
    auto* page = Sequence();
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
    EXPECT_EQ(page->selected(), -1);
    EXPECT_FALSE(sheet_.session().modified());
    EXPECT_TRUE(messages_.shown.empty());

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
    const Case cases[] = {
        {"1", {5, 1, 2, 3, 4}},  {"0", {5, 1, 2, 3, 4}}, {"99", {1, 2, 3, 4, 5}},
        {"-3", {1, 2, 3, 4, 5}}, {"3", {1, 2, 5, 3, 4}},
    };
    WriteList(pictures_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newPosition);
        Open();
        auto* page = Sequence();
        Click(page->navigationButton(CEditPage::kLastId));
        TypeInto(page->newPositionEdit(), QString::fromUtf8(c.newPosition));
        Click(page->changeButton());
        std::vector<std::string> expected;
        for (int n : c.order)
            expected.push_back(pictures_[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(Shown(page), expected);
        EXPECT_EQ(page->selected(), 4) << "the selection keeps its place";
    }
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
    EXPECT_EQ(Shown(page), pictures_);
    Click(page->moveDownButton());
    EXPECT_EQ(Shown(page), Pictures({2, 1, 3, 4, 5}));
    EXPECT_EQ(page->selected(), 1);
    Click(page->moveUpButton());
    EXPECT_EQ(Shown(page), pictures_);
    EXPECT_EQ(page->selected(), 0);

    Click(page->navigationButton(CEditPage::kLastId));
    Click(page->removeButton());
    EXPECT_EQ(Shown(page), Pictures({1, 2, 3, 4}));
    EXPECT_EQ(page->selected(), 3) << "the new last is selected";
    Click(page->navigationButton(CEditPage::kFirstId));
    Click(page->removeButton());
    EXPECT_EQ(Shown(page), Pictures({2, 3, 4}));
    EXPECT_EQ(page->selected(), 0);
}

TEST_F(EditShowSheet, InsertTakesOnlyPicturesUnderTheListsFolder) {
    WriteList(Pictures({1, 2}));
    Open();
    auto* page = Sequence();
    dir_.Write("other/x.jpg", "x");
    dialogs_.files = {dir_ / "other/x.jpg", dir_ / "SHOW/pics/p4.png.bmp"};
    Click(page->insertButton());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{Text(102)});
    EXPECT_EQ(Shown(page), Pictures({1, 2}));

    Click(page->navigationButton(CEditPage::kNextId));
    Click(page->insertButton()); // the folder's name in another letter case
    EXPECT_EQ(Shown(page), (std::vector<std::string>{pictures_[0], dir_ / "show/pics/p4.png.bmp",
                                                     pictures_[1]}));
    EXPECT_EQ(page->selected(), 1);
    EXPECT_EQ(dialogs_.CallsOf(Chooser::Open).at(0).filter, show::PictureTest::kFilter);
}

TEST_F(EditShowSheet, ASecondProtectedPictureDoesNotAskForThePasswordAgain) {
    dir_.Write("show/a.xgp", "x");
    dir_.Write("show/b.XGP", "x");
    WriteList(Pictures({1}));
    Open();
    dialogs_.files = {dir_ / "show/a.xgp", dir_ / "show/b.XGP"};
    dialogs_.passwords = {std::string("secret")};
    Click(Sequence()->insertButton());
    EXPECT_EQ(dialogs_.CallsOf(Chooser::Password).size(), 1u);
    EXPECT_EQ(sheet_.session().previewPassword(), "secret");
    Click(Sequence()->insertButton());
    EXPECT_EQ(dialogs_.CallsOf(Chooser::Password).size(), 1u);
    EXPECT_EQ(Sequence()->listBox()->count(), 3);
}

TEST_F(EditShowSheet, AVideoLinePreviewsTheBuiltInPicture) {
    dir_.Write("show/clip.avi", "not really a video");
    WriteList({dir_ / "show/clip.avi"});
    Open();
    const picture::CPicture* shown = Sequence()->shownPicture();
    ASSERT_NE(shown, nullptr);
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
    EXPECT_EQ(info->toPlainText(), "Our hotel\nsecond floor");

    messages_.AnswerNext(true); // replace the list, keeping a .bak
    Click(sheet_.okButton());
    EXPECT_FALSE(sheet_.isVisible());
    EXPECT_TRUE(sheet_.listWritten());
    EXPECT_NE(ReadWholeFile(listPath_).find("p2.png.bmp;[INFO]=Our hotel<BR>second floor\r\n"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "show/Showlist.bak"));
    const show::PlayList read = ReadBack();
    EXPECT_TRUE(read.IsIntact());
    show::PlayEntry entry;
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
    dialogs_.files = {dir_ / "elsewhere/x.wav", dir_ / "show/snd/Bell.wav"};
    Click(page->browseButton());
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>{Text(102)});
    EXPECT_TRUE(page->soundEdit()->text().isEmpty());
    Click(page->browseButton());
    EXPECT_EQ(page->soundEdit()->text(), "snd/Bell.wav");
    EXPECT_TRUE(page->classAButton()->isChecked());
    Click(page->classBButton());
    EXPECT_EQ(dialogs_.CallsOf(Chooser::Open).at(0).filter,
              authoring::CPageEditSound::kSoundFilter);

    ClickTab(0); // leaving the page stores the edit
    Click(Sequence()->moveDownButton());
    ClickTab(2);
    EXPECT_EQ(page->selected(), 0);
    EXPECT_TRUE(page->soundEdit()->text().isEmpty()) << "the page follows the new order";
    Click(page->navigationButton(CEditPage::kNextId));
    EXPECT_EQ(page->soundEdit()->text(), "snd/Bell.wav");
    EXPECT_TRUE(page->classBButton()->isChecked());

    messages_.AnswerNext(true);
    Click(sheet_.okButton());
    EXPECT_NE(ReadWholeFile(listPath_).find("p1.png.bmp;[SOUND]=snd\\Bell.wav;[SOUNDTYPE]=B\r\n"),
              std::string::npos);
    EXPECT_TRUE(ReadBack().IsIntact());
}

TEST_F(EditShowSheet, CancelWritesNothing) {
    WriteList(pictures_);
    const std::string before = ReadWholeFile(listPath_);
    Open();
    Click(Sequence()->moveDownButton());
    Click(sheet_.cancelButton());
    EXPECT_FALSE(sheet_.isVisible());
    EXPECT_EQ(ReadWholeFile(listPath_), before);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(EditShowSheet, OkWritesOnlyAChangedOrDamagedList) {
    WriteList(pictures_);
    const std::string before = ReadWholeFile(listPath_);
    Open();
    Click(sheet_.okButton());
    EXPECT_FALSE(sheet_.listWritten());
    EXPECT_TRUE(messages_.shown.empty());

    // Reordered by hand: the check line no longer fits and OK renews it.
    dir_.Write("show/Showlist.txt",
               "pics\\p2.png.bmp\r\npics\\p1.png.bmp\r\n" + before.substr(before.find(";[CRC]=")));
    ASSERT_FALSE(ReadBack().IsIntact());
    Open();
    messages_.AnswerNext(true);
    Click(sheet_.okButton());
    EXPECT_TRUE(sheet_.listWritten());
    EXPECT_EQ(messages_.shown.at(0).text,
              kit::Printf(Text(226).c_str(), sheet_.session().listPath().c_str()));
    EXPECT_TRUE(ReadBack().IsIntact());
}

TEST_F(EditShowSheet, AListThatCannotBeReadIsReportedAndOpensEmpty) {
    Open();
    EXPECT_EQ(messages_.Texts(),
              std::vector<std::string>{kit::Printf(Text(202).c_str(), listPath_.c_str())});
    EXPECT_EQ(Sequence()->listBox()->count(), 0);
}

TEST_F(EditShowSheet, HelpOpensTheEditShowTopic) {
    WriteList(pictures_);
    Open();
    Click(sheet_.helpButton());
    QTest::keyClick(&sheet_, Qt::Key_F1);
    EXPECT_EQ(helpTopics_, (std::vector<std::string>{"editshow.htm", "editshow.htm"}));
}

} // namespace

namespace {

// Edit Show from the document: a folder show is turned into a list, the
// sheet runs, and the summary's picture lines come from the list.
TEST(RunEditShow, AFolderShowIsConvertedEditedAndSummarised) {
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
    doc.settings.imageInfoType = 1;
    doc.settings.imageInfo = dir / "show";
    ASSERT_TRUE(doc.OnSaveDocument(dir / "show/show.ini", "016002"));
    ASSERT_EQ(doc.projectFolder, dir / "show/");

    messages.AnswerNext(true); // make a list
    messages.AnswerNext(true); // replace it with the edited one
    bool sawSheet = false;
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
    EXPECT_EQ(doc.pictureLines.Lines(), (std::vector<std::string>{"b.jpg", "a.jpg"}));
    show::CShowParam saved;
    ASSERT_TRUE(saved.ReadFile(dir / "show/show.ini", messages));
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
    EXPECT_FALSE(authoring::RunEditShow(nullptr, doc, services));
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(doc.pictureLines.Lines(), std::vector<std::string>{"kept"});
}

} // namespace
