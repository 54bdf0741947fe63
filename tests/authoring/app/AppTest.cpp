#include "authoring/app/CMainFrame.h"
#include "authoring/app/CMontarraApp.h"
#include "authoring/core/MontarraCommands.h"
#include "authoring/views/CDirView.h"
#include "kit/core/ProgramFolder.h"
#include "kit/core/ShowPath.h"
#include "show/ShowConstants.h"
#include "viewer/common/browse/CFolderTree.h"

#include "tests/support/QtTestApp.h"
#include "tests/support/ScriptedAuthoringDialogs.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QAction>
#include <QImage>
#include <QSettings>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace authoring;
using testing_support::WaitUntil;
using Chooser = testing_support::ScriptedAuthoringDialogs::Chooser;

struct Played {
    show::CShowParam settings;
    std::string folder;
};

class MontarraApp : public testing::Test, public testing_support::WithTestApp {
protected:
    void SetUp() override {
        // QSettings keeps the first folder it found: point it at this test's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(dir / "config"));
        dir.Write("pics/a.jpg", "x");
        dir.Write("pics/b.gif", "x");
        dir.Write("pics/list.txt", "a.jpg\r\n");
        AuthoringServices services;
        services.messages = &messages;
        services.dialogs = &dialogs;
        services.runShow = [this](show::CShowParam& settings, const std::string& folder) {
            played.push_back({settings, folder});
        };
        services.showHelp = [this](const std::string& topic) { help.push_back(topic); };
        AuthoringWindows windows;
        windows.wizard = [this](QWidget*, const std::string& startFolder,
                                show::CShowParam&) -> std::optional<std::string> {
            wizardStarts.push_back(startFolder);
            return wizardResult;
        };
        windows.editSettings = [this](QWidget*, show::CShowParam& settings) {
            settings.timer = 7;
            return settingsOk;
        };
        app = std::make_unique<CMontarraApp>(services, windows);
        ASSERT_TRUE(app->InitInstance({}));
    }
    void TearDown() override {
        app.reset();
        kit::SetCurrentDirectory(startDirectory);
    }
    /// A command as the menu gives it: through the frame, then its posted follow-ups.
    void Command(int id) {
        app->mainFrame()->OnCommand(id);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    std::string WriteShow(int type, const std::string& source) {
        show::CShowParam record;
        record.SetDefaults();
        record.imageInfoType = type;
        record.imageInfo = source;
        record.fileVersion = "016002";
        const std::string path = dir / "pics/show.ini";
        EXPECT_TRUE(record.WriteFile(path));
        return path;
    }

    testing_support::TempDir dir;
    testing_support::ScriptedMessages messages;
    testing_support::ScriptedAuthoringDialogs dialogs;
    std::vector<Played> played;
    std::vector<std::string> help;
    std::vector<std::string> wizardStarts;
    std::optional<std::string> wizardResult;
    bool settingsOk = true;
    std::unique_ptr<CMontarraApp> app;
    std::string startDirectory = kit::CurrentDirectory();
};

TEST(MontarraVersion, KeyAndFileVersionComeFromTheBuild) {
    EXPECT_EQ(CMontarraApp::VersionKeyOf("Montarra 1.60"), "0160");
    EXPECT_EQ(CMontarraApp::VersionKeyOf("Montarra"), "0");
    const VersionFacts facts = CMontarraApp::BuildVersion();
    EXPECT_EQ(facts.privateBuild, "Montarra 1.60");
    EXPECT_EQ(facts.versionKey, "0160");
    EXPECT_EQ(facts.fileVersion, "016002");
}

TEST_F(MontarraApp, StartValuesNameThePlayerBesideTheProgram) {
    app->WriteStartValues();
    kit::Profile profile(QStringLiteral("Montarra"));
    const auto value = [&](const char* key) {
        return profile.ReadString(QStringLiteral("SETTINGS"), QString::fromLatin1(key))
            .toStdString();
    };
    EXPECT_EQ(value("VERSION"), "0160");
    EXPECT_EQ(value("APP_PATH"), kit::ProgramFolder());
    EXPECT_EQ(value("MT_APP_PATHNAME"), kit::ProgramFolder() + "/Montarra");
    EXPECT_EQ(value("GL_APP_PATHNAME"), kit::ProgramFolder() + "/Glimmora");
}

TEST_F(MontarraApp, QuickViewsPlayTheirSourceInASmallWindowWithTheGuard) {
    dialogs.files = {dir / "pics/a.jpg", dir / "pics/list.txt", dir / "pics/notes.doc", ""};
    Command(command::kQuickPicture);
    ASSERT_TRUE(WaitUntil([&] { return played.size() == 1; }, 5000));
    Command(command::kQuickList);
    ASSERT_TRUE(WaitUntil([&] { return played.size() == 2; }, 5000));
    Command(command::kQuickPicture); // not a picture: nothing happens
    Command(command::kQuickPicture); // Cancel
    QCoreApplication::processEvents();
    ASSERT_EQ(played.size(), 2u);

    const show::CShowParam& picture = played[0].settings;
    EXPECT_EQ(picture.imageInfoType, show::kSourcePicture);
    EXPECT_EQ(picture.imageInfo, dir / "pics/a.jpg");
    EXPECT_EQ(picture.fullScreen, 0);
    EXPECT_EQ(picture.width, 600);
    EXPECT_EQ(picture.height, 400);
    EXPECT_EQ(picture.opt1, 1);
    EXPECT_EQ(played[1].settings.imageInfoType, show::kSourceList);
    EXPECT_EQ(played[1].settings.imageInfo, dir / "pics/list.txt");
}

TEST_F(MontarraApp, FolderQuickViewNeedsAFolderInTheTree) {
    app->mainFrame()->dirView()->tree().setCurrentItem(nullptr);
    if (app->mainFrame()->dirView()->tree().GetSelectedFolder().empty()) {
        Command(command::kQuickFolder);
        EXPECT_EQ(
            messages.Texts(),
            std::vector<std::string>{"Please select a folder from the window on the left first"});
        EXPECT_TRUE(played.empty());
    }
    ASSERT_TRUE(app->mainFrame()->dirView()->tree().SelectPath(dir / "pics"));
    Command(command::kQuickFolder);
    ASSERT_TRUE(WaitUntil([&] { return played.size() == 1; }, 5000));
    EXPECT_EQ(played[0].settings.imageInfoType, show::kSourceFolder);
    EXPECT_EQ(played[0].settings.imageInfo, dir / "pics");
}

TEST_F(MontarraApp, OpenedShowPlaysFromItsFolderEvenWithAStaleChecksum) {
    const std::string show = WriteShow(show::kSourceFolder, dir / "pics");
    ASSERT_TRUE(app->OpenDocumentFile(show));
    EXPECT_TRUE(app->document().settings.loaded);
    EXPECT_EQ(app->document().pictureLines.GetCount(), 2u);
    app->document().settings.storedChecksum = 1;
    app->document().settings.computedChecksum = 2;
    Command(command::kStartShow);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].folder, dir / "pics/");
    EXPECT_FALSE(played[0].settings.IsDamaged());
    EXPECT_EQ(played[0].settings.storedChecksum, 0);
}

TEST_F(MontarraApp, LoadAndStartWithTheDialogCancelledStillPlaysTheLoadedShow) {
    ASSERT_TRUE(app->OpenDocumentFile(WriteShow(show::kSourceFolder, dir / "pics")));
    app->document().modified = true;
    app->document().settings.modified = true;
    messages.AnswerNext(false); // keep the changes unsaved when asked
    dialogs.files = {""};       // Cancel in the file dialog
    Command(command::kLoadAndStart);
    ASSERT_TRUE(WaitUntil([&] { return played.size() == 1; }, 5000));
    EXPECT_FALSE(app->document().modified);
    EXPECT_FALSE(app->document().settings.modified);
}

TEST_F(MontarraApp, NothingLoadedDisablesTheShowCommands) {
    app->mainFrame()->UpdateCommandStates();
    EXPECT_FALSE(app->mainFrame()->action(command::kStartShow)->isEnabled());
    EXPECT_FALSE(app->mainFrame()->action(command::kEditShow)->isEnabled());
    EXPECT_TRUE(app->mainFrame()->action(command::kShowWizard)->isEnabled());
    ASSERT_TRUE(app->OpenDocumentFile(WriteShow(show::kSourceFolder, dir / "pics")));
    app->mainFrame()->UpdateCommandStates();
    EXPECT_TRUE(app->mainFrame()->action(command::kStartShow)->isEnabled());
    EXPECT_TRUE(app->mainFrame()->action(command::kShowThumbnails)->isEnabled());
}

TEST_F(MontarraApp, SaveAsProposesTheNameBesideTheSourceAndStampsTheVersion) {
    CMontarraDoc& doc = app->document();
    doc.settings.imageInfoType = show::kSourceFolder;
    doc.settings.imageInfo = dir / "pics";
    doc.settings.loaded = true;
    dialogs.files = {dir / "pics/new.ini"};
    Command(command::kFileSaveAs);
    EXPECT_EQ(dialogs.StartsOf(Chooser::Save), std::vector<std::string>{dir / "pics/show.ini"});
    show::CShowParam back;
    ASSERT_TRUE(back.ReadFile(dir / "pics/new.ini", messages));
    EXPECT_EQ(back.fileVersion, "016002");
    EXPECT_EQ(app->RecentFiles().front(), dir / "pics/new.ini");
    EXPECT_EQ(app->lastShowFolder(), dir / "pics");
}

TEST_F(MontarraApp, ClosingAModifiedShowAsksToSaveIt) {
    app->document().modified = true;
    app->document().title = "Show";
    messages.AnswerNext(false);
    EXPECT_TRUE(app->SaveModified());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, "Save changes to Show?");
}

TEST_F(MontarraApp, WizardShowIsOpenedAndStartedWhenTheUserSaysYes) {
    ASSERT_TRUE(app->mainFrame()->dirView()->tree().SelectPath(dir / "pics"));
    Command(command::kShowWizard); // cancelled: nothing opens, nothing is asked
    EXPECT_TRUE(messages.shown.empty());
    wizardResult = WriteShow(show::kSourceFolder, dir / "pics");
    messages.AnswerNext(true);
    Command(command::kShowWizard);
    EXPECT_EQ(wizardStarts, (std::vector<std::string>{dir / "pics", dir / "pics"}));
    EXPECT_EQ(app->document().pathName, *wizardResult);
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"Would you like to start the Show now?"});
    ASSERT_TRUE(WaitUntil([&] { return played.size() == 1; }, 5000));
    EXPECT_EQ(played[0].folder, dir / "pics/");
}

TEST_F(MontarraApp, NewShowTakesTheTreeFolderAndOffersSaveAs) {
    ASSERT_TRUE(app->mainFrame()->dirView()->tree().SelectPath(dir / "pics"));
    dialogs.files = {""}; // the Save As that follows is cancelled
    Command(command::kFileNew);
    CMontarraDoc& doc = app->document();
    EXPECT_TRUE(doc.settings.loaded);
    EXPECT_TRUE(doc.modified);
    EXPECT_EQ(doc.settings.timer, 7) << "the sheet's values are kept";
    EXPECT_EQ(doc.settings.imageInfo, dir / "pics");
    EXPECT_EQ(doc.title, "Show");
    EXPECT_EQ(doc.pictureLines.GetCount(), 2u);
    EXPECT_EQ(dialogs.StartsOf(Chooser::Save), std::vector<std::string>{dir / "pics/show.ini"})
        << "Save As was offered";

    settingsOk = false;
    messages.AnswerNext(false); // do not save the changed show
    Command(command::kFileNew);
    EXPECT_FALSE(app->document().settings.loaded) << "Cancel leaves an empty show";
}

TEST_F(MontarraApp, HelpAndAboutAreAlwaysThere) {
    Command(command::kHelp);
    EXPECT_EQ(help, std::vector<std::string>{"index.htm"});
    EXPECT_TRUE(app->mainFrame()->action(command::kAbout)->isEnabled());
}

} // namespace

TEST_F(MontarraApp, PublishAsWebPageWritesTheOpenShowIntoTheChosenFolder) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(dir / "pics/a.jpg"), "JPG"));
    std::filesystem::remove(dir / "pics/b.gif");
    QAction* publish = app->mainFrame()->action(command::kPublishWeb);
    ASSERT_NE(publish, nullptr);
    EXPECT_EQ(publish->text(), QStringLiteral("Publish as &Web Page\u2026"));
    app->mainFrame()->UpdateCommandStates();
    EXPECT_FALSE(publish->isEnabled());
    ASSERT_TRUE(app->OpenDocumentFile(WriteShow(show::kSourceFolder, dir / "pics")));
    app->mainFrame()->UpdateCommandStates();
    EXPECT_TRUE(publish->isEnabled());

    // An empty folder takes the page; a folder with files gets a new one inside.
    const std::string out = dir.MakeFolder("out");
    dialogs.folders = {out, out, std::nullopt};
    Command(command::kPublishWeb);
    EXPECT_TRUE(std::filesystem::is_regular_file(out + "/index.html"));
    EXPECT_TRUE(std::filesystem::is_regular_file(out + "/media/0001.jpg"));
    Command(command::kPublishWeb);
    EXPECT_TRUE(std::filesystem::is_regular_file(out + "/show-web/show.json"));
    Command(command::kPublishWeb); // Cancel in the folder chooser
    const auto texts = messages.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("The show was published as a web page in " + out, 0), 0u) << texts[0];
}
