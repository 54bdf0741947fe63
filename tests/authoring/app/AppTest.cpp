#include "authoring/app/CMainFrame.h"
#include "authoring/app/CMontarraApp.h"
#include "authoring/core/MontarraCommands.h"
#include "authoring/views/CDirView.h"
#include "authoring/views/CMontarraView.h"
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
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSplitter>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using namespace authoring;
using testing_support::WaitUntil;
using Chooser = testing_support::ScriptedAuthoringDialogs::Chooser;

// One call of the player. The settings are held by value, so a later change to the document does
// not alter what was recorded.
struct Played {
    show::CShowParam settings;
    std::string folder;
};

// The members outlive the application: TearDown destroys it explicitly while the scripted messages
// and dialogs it points to, and the temporary folder, still exist.
class MontarraApp : public testing::Test, public testing_support::WithTestApp {
protected:
    void SetUp() override {
        // QSettings keeps the first folder it found: point it at this test's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(dir / "config"));
        // Two pictures and a list that names one of them: a show of the folder has two picture
        // lines, a show of the list has one. Several tests tell the sources apart by that count.
        dir.Write("pics/a.jpg", "x");
        dir.Write("pics/b.gif", "x");
        dir.Write("pics/list.txt", "a.jpg\r\n");
        StartApp();
    }
    /// A new application on the same profile, as at the program's next start.
    void StartApp() {
        // The old application goes before the new one is built. Assigning the new one directly
        // would construct it while the old one still lived.
        app.reset();
        AuthoringServices services;
        services.messages = &messages;
        services.dialogs = &dialogs;
        // Records the call in place of playing, so a test sees exactly which settings and folder
        // would have been shown.
        services.runShow = [this](show::CShowParam& settings, const std::string& folder) {
            played.push_back({settings, folder});
        };
        services.showHelp = [this](const std::string& topic) { help.push_back(topic); };
        AuthoringWindows windows;
        // The result is the path of the saved show, or nothing when the wizard was cancelled. The
        // record is overwritten in both cases, so a test can notice if the open document's own
        // settings were handed in.
        windows.wizard = [this](QWidget*, const std::string& startFolder,
                                show::CShowParam& settings) -> std::optional<std::string> {
            wizardStarts.push_back(startFolder);
            // As the wizard's Save does: the record it was given reset and filled.
            settings.SetDefaults();
            // 42 differs from the default 5 and from the 7 of the sheet, so it can only have come
            // from the wizard.
            settings.timer = 42;
            settings.imageInfo = dir / "elsewhere";
            return wizardResult;
        };
        // With settingsOk false the record stays untouched and false is returned, which is Cancel.
        // Otherwise the test's sheetEdit makes the change.
        windows.editSettings = [this](QWidget*, show::CShowParam& settings) {
            // As the sheet's OK stores: a changed value marks the record.
            if (settingsOk) {
                sheetEdit(settings);
                settings.modified = true;
            }
            return settingsOk;
        };
        appServices = services;
        appWindows = windows;
        app = std::make_unique<CMontarraApp>(services, windows);
        ASSERT_TRUE(app->InitInstance({}));
    }
    /// A new program started with `arguments` in place of the one SetUp made.
    bool Restart(const std::vector<std::string>& arguments) {
        // Returns what InitInstance returned, so the caller can assert on it. Questions asked
        // during the start need their answers queued before this call.
        app.reset();
        app = std::make_unique<CMontarraApp>(appServices, appWindows);
        return app->InitInstance(CMontarraCommandLineInfo::Parse(arguments));
    }
    void TearDown() override {
        // The application goes first, then the process returns to the directory it began in. The
        // temporary folder is removed only after that, when the members are destroyed.
        app.reset();
        testing_support::ChangeDirectory(startDirectory);
    }
    /// A command as the menu gives it: through the frame, then its posted follow-ups.
    void Command(int id) {
        // Calls OnCommand directly instead of triggering the QAction, so Qt's own check for a
        // disabled action plays no part. The second round of events catches work queued by the
        // first.
        app->mainFrame()->OnCommand(id);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Writes the same file, pics/show.ini, on each call, so a second call in one test replaces the
    // first show. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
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
    // Empty means that the wizard is cancelled, which is the state a test starts with.
    std::optional<std::string> wizardResult;
    bool settingsOk = true;
    // The default edit gives timer 7. A show written with default values has 5, so the two numbers
    // tell an edited show from the stored one.
    std::function<void(show::CShowParam&)> sheetEdit = [](show::CShowParam& s) { s.timer = 7; };
    AuthoringServices appServices;
    AuthoringWindows appWindows;
    std::unique_ptr<CMontarraApp> app;
    // Initialised when the fixture is constructed, before SetUp starts an application.
    std::string startDirectory = kit::CurrentDirectory();
};

// The key holds the digits of the version padded to four places: "1.60" becomes "0160". A text
// without a version gives "0". No application is needed, as the functions are static.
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
    // A second Profile on the same name reads the values back. It finds this test's own file
    // because SetUp redirected the settings path before anything was stored.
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
    // One entry for each of the four commands below, in order: a picture, a list, a file of the
    // wrong kind, and the empty string that stands for Cancel.
    dialogs.files = {dir / "pics/a.jpg", dir / "pics/list.txt", dir / "pics/notes.doc", ""};
    Command(command::kQuickPicture);
    // The start may come after the command has returned. Waiting here keeps the order of the
    // records fixed before the next command is given.
    ASSERT_TRUE(WaitUntil([&] { return played.size() == 1; }, 5000));
    Command(command::kQuickList);
    ASSERT_TRUE(WaitUntil([&] { return played.size() == 2; }, 5000));
    Command(command::kQuickPicture); // not a picture: nothing happens
    Command(command::kQuickPicture); // Cancel
    // Gives a show that was started by mistake the chance to be recorded before the count is
    // checked.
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
    // The refusal is checked only if the tree reports no folder once its current item is cleared.
    // The second half, with a folder selected, runs in either case.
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
    // 1 against 2 is a mismatch set in memory after loading. The record that reaches the player
    // must have a stored checksum of 0 and not count as damaged, so the show still plays.
    app->document().settings.storedChecksum = 1;
    app->document().settings.computedChecksum = 2;
    Command(command::kStartShow);
    ASSERT_EQ(played.size(), 1u);
    // The folder passed to the player ends in a slash, unlike the source path in imageInfo.
    EXPECT_EQ(played[0].folder, dir / "pics/");
    EXPECT_FALSE(played[0].settings.IsDamaged());
    EXPECT_EQ(played[0].settings.storedChecksum, 0);
}

TEST_F(MontarraApp, LoadAndStartWithTheDialogCancelledStillPlaysTheLoadedShow) {
    ASSERT_TRUE(app->OpenDocumentFile(WriteShow(show::kSourceFolder, dir / "pics")));
    // Both flags are set, as the document and its settings each carry one. Both must survive,
    // because neither the refused save nor the playing may clear them.
    app->document().modified = true;
    app->document().settings.modified = true;
    messages.AnswerNext(false); // keep the changes unsaved when asked
    dialogs.files = {""};       // Cancel in the file dialog
    Command(command::kLoadAndStart);
    ASSERT_TRUE(WaitUntil([&] { return played.size() == 1; }, 5000));
    EXPECT_TRUE(app->document().modified) << "playing saves nothing";
    EXPECT_TRUE(app->document().settings.modified);
}

TEST_F(MontarraApp, NothingLoadedDisablesTheShowCommands) {
    // The states are refreshed by an explicit call, here and after the show is opened, so the
    // checks do not depend on when the frame would do it itself.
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
    // The document is filled by hand and has no file of its own, so the proposed name must come
    // from the source folder: pics gives pics/show.ini.
    CMontarraDoc& doc = app->document();
    doc.settings.imageInfoType = show::kSourceFolder;
    doc.settings.imageInfo = dir / "pics";
    doc.settings.loaded = true;
    // Differs from the proposed show.ini, so the proposal and the name really used are checked
    // apart.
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
    // True means that the caller may go on. Answering No counts as permission, since the changes
    // are given up knowingly.
    EXPECT_TRUE(app->SaveModified());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, "Save changes to Show?");
}

TEST_F(MontarraApp, WizardShowIsOpenedAndStartedWhenTheUserSaysYes) {
    ASSERT_TRUE(app->mainFrame()->dirView()->tree().SelectPath(dir / "pics"));
    Command(command::kShowWizard); // cancelled: nothing opens, nothing is asked
    EXPECT_TRUE(messages.shown.empty());
    // Set only now: the first command ran with an empty result and so counted as cancelled. Both
    // runs still record their start folder, which is why wizardStarts holds two entries.
    wizardResult = WriteShow(show::kSourceFolder, dir / "pics");
    messages.AnswerNext(true);
    Command(command::kShowWizard);
    EXPECT_EQ(wizardStarts, (std::vector<std::string>{dir / "pics", dir / "pics"}));
    EXPECT_EQ(app->document().pathName, *wizardResult);
    // The only message of the whole test. The document had no changes, so no question about saving
    // came before it.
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
    // a.jpg and b.gif. The list.txt in the same folder is not a picture and adds no line.
    EXPECT_EQ(doc.pictureLines.GetCount(), 2u);
    EXPECT_EQ(dialogs.StartsOf(Chooser::Save), std::vector<std::string>{dir / "pics/show.ini"})
        << "Save As was offered";

    // The show from the first half is still unsaved, so New asks about it before the sheet opens.
    // That is what the queued answer is for.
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

TEST_F(MontarraApp, TitleNamesTheShowsFolderAndMarksChanges) {
    CMainFrame& frame = *app->mainFrame();
    // "[*]" is Qt's placeholder for the change mark. windowTitle() returns it as written, and Qt
    // shows an asterisk there only while the window is marked as modified.
    EXPECT_EQ(frame.windowTitle(), "Untitled[*] - Montarra");
    ASSERT_TRUE(app->OpenDocumentFile(WriteShow(show::kSourceFolder, dir / "pics")));
    EXPECT_EQ(frame.windowTitle(), "pics/show.ini[*] - Montarra");
    EXPECT_FALSE(frame.isWindowModified());
    // The two flags are tried one at a time, so each is shown to mark the window by itself.
    app->document().settings.modified = true; // as the settings sheet leaves it
    frame.UpdateCommandStates();
    EXPECT_TRUE(frame.isWindowModified());
    app->document().settings.modified = false;
    app->document().modified = true;
    frame.UpdateCommandStates();
    EXPECT_TRUE(frame.isWindowModified());
}

TEST_F(MontarraApp, MenusCarryTheirOwnTextsAndTheDesktopKeys) {
    CMainFrame& frame = *app->mainFrame();
    // The Viewer menu's first entry has its own text and runs the same command.
    QMenu* viewer = nullptr;
    // The menu is found by its text, with the ampersand that marks its access key.
    for (QAction* popup : frame.menuBar()->actions())
        if (popup->text() == "&Viewer")
            viewer = popup->menu();
    ASSERT_NE(viewer, nullptr);
    QAction* first = viewer->actions().front();
    EXPECT_EQ(first->text(), "S&ettings...");
    // The menu entry and the frame's action for this command are separate QAction objects, so each
    // can have its own text. Both must follow the command's enabled state.
    EXPECT_EQ(frame.action(command::kEditSettings)->text(), "Edit Show Settings...");
    ASSERT_TRUE(app->OpenDocumentFile(WriteShow(show::kSourceFolder, dir / "pics")));
    frame.UpdateCommandStates();
    // Triggering a disabled action does nothing, so this must hold before the trigger below can
    // prove anything.
    ASSERT_TRUE(first->isEnabled());
    // Accepting the sheet leads to a Save As, which is cancelled here.
    dialogs.files = {""};
    first->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(app->document().settings.timer, 7) << "the settings sheet ran";

    const std::pair<int, const char*> keys[] = {
        {command::kHelp, "F1"},         {command::kFileOpen, "Ctrl+O"},
        {command::kFileSave, "Ctrl+S"}, {command::kFileSaveAs, "Ctrl+Shift+S"},
        {command::kStartShow, "F5"},    {command::kAppExit, "Ctrl+Q"},
    };
    for (const auto& [id, key] : keys) {
        QAction* action = frame.action(id);
        ASSERT_NE(action, nullptr) << key;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(key))) << key;
        // In a menu, where the key is shown beside the text.
        bool inMenu = false;
        // Looks at the direct entries of each top-level menu. An action moved into a submenu would
        // not be found.
        for (QAction* popup : frame.menuBar()->actions())
            inMenu = inMenu || popup->menu()->actions().contains(action);
        EXPECT_TRUE(inMenu) << key;
    }
}

// A new user: the tree opens at their pictures, and a folder clicked shows
// its thumbnails without the Browser button as long as no show is open.
TEST_F(MontarraApp, FirstStartIsAtThePicturesAndAFolderClickedWithNoShowShowsItsThumbnails) {
    const std::string photos = dir.MakeFolder("My Photos");
    dir.Write("My Photos/sea.jpg", "x");
    // The file in which XDG desktops name the user's folders. It must exist before StartApp, as
    // the start folder is chosen then.
    dir.Write("xdg/user-dirs.dirs", "XDG_PICTURES_DIR=\"" + photos + "\"\n");
    // A null array means the variable was not set, which is different from set but empty. The
    // restore below relies on that to unset it again.
    const QByteArray kept = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir / "xdg"));
    StartApp();
    // The environment belongs to the whole process, so it is put back as soon as the start is
    // over.
    kept.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", kept);
    CMainFrame* frame = app->mainFrame();
    QCoreApplication::processEvents();
    common::CFolderTree& tree = frame->dirView()->tree();
    EXPECT_EQ(tree.GetSelectedFolder(), photos);
    ASSERT_FALSE(frame->browserMode());

    // All three conditions are needed: the view has moved to this folder, its work has ended, and
    // it counted both pictures.
    ASSERT_TRUE(tree.SelectPath(dir / "pics"));
    // The view made the pictures of the folder clicked.
    ASSERT_TRUE(WaitUntil(
        [&] {
            return frame->view()->thumbnailFolder() == dir / "pics" &&
                   !frame->view()->IsRunning() && frame->view()->pictureTotal() == 2;
        },
        5000))
        << frame->view()->thumbnailFolder();

    // With a show open the view shows the show; browser mode is the way to folders.
    ASSERT_TRUE(app->OpenDocumentFile(WriteShow(show::kSourceFolder, dir / "pics")));
    // Opening the show clears the folder's thumbnails out of the view.
    EXPECT_EQ(frame->view()->thumbnails().count(), 0);
    ASSERT_TRUE(tree.SelectPath(photos));
    // Gives a thumbnail run time to begin, so that the check for none is not made too early.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->view()->IsRunning());
    EXPECT_NE(frame->view()->thumbnailFolder(), photos) << "the show stays in the view";
}

TEST_F(MontarraApp, FolderModeSplitAndToolbarComeBackAtTheNextStart) {
    // Many folders before the last one, so the tree must scroll to show it.
    for (int i = 0; i < 60; ++i)
        dir.MakeFolder("a" + std::to_string(100 + i));
    // Sorts after a100 to a159 and after pics, so it lies at the end of the list.
    dir.MakeFolder("zz");
    CMainFrame* frame = app->mainFrame();
    ASSERT_TRUE(frame->dirView()->tree().SelectPath(dir / "zz"));
    Command(command::kBrowserMode);
    ASSERT_TRUE(frame->browserMode());
    // Moved to the left so that its place differs from a toolbar area at the top.
    frame->addToolBar(Qt::LeftToolBarArea, frame->toolBar());
    frame->setGeometry(40, 50, 700, 480);
    QCoreApplication::processEvents();
    auto* splitter = frame->findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    splitter->setSizes({300, 400});
    QCoreApplication::processEvents();
    // The splitter fits the requested sizes to the width it has. The sizes it really took are
    // therefore the ones to compare after the restart.
    const QList<int> sizes = splitter->sizes();
    ASSERT_EQ(sizes.front(), 300);
    // Closing the window, not just destroying the application, is the way a user ends the program
    // and must be enough to store its state.
    ASSERT_TRUE(frame->close());

    StartApp();
    // StartApp destroyed the old window, so the frame, tree and splitter are all fetched again.
    frame = app->mainFrame();
    QCoreApplication::processEvents();
    common::CFolderTree& tree = frame->dirView()->tree();
    EXPECT_EQ(tree.GetSelectedFolder(), dir / "zz");
    // Compares the item's rectangle with the visible part of the tree. Being partly in sight is
    // enough.
    EXPECT_TRUE(tree.viewport()->rect().intersects(tree.visualItemRect(tree.currentItem())))
        << "the folder of the last run is out of sight";
    EXPECT_TRUE(frame->browserMode());
    EXPECT_EQ(frame->findChild<QSplitter*>()->sizes(), sizes);
    EXPECT_EQ(frame->toolBarArea(frame->toolBar()), Qt::LeftToolBarArea);
    EXPECT_EQ(frame->geometry(), QRect(40, 50, 700, 480));
}

TEST_F(MontarraApp, MaximisedComesBackMaximisedWithItsNormalPlaceKept) {
    CMainFrame* frame = app->mainFrame();
    // Set before maximising, as this is the normal place that must be remembered while the window
    // fills the screen.
    frame->setGeometry(30, 40, 650, 470);
    QCoreApplication::processEvents();
    frame->showMaximized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->close());
    kit::Profile profile(QStringLiteral("Montarra"));
    const auto value = [&](const char* key) {
        // The default of -1 tells a value that was never written from a stored 0.
        return profile.ReadInt(QStringLiteral("SETTINGS"), QString::fromLatin1(key), -1);
    };
    // Read right after close(), before the application is destroyed, so the values must be in the
    // profile by then. WNX to WNH hold the normal place and not the maximised one.
    EXPECT_EQ(value("WNMAX"), 1);
    EXPECT_EQ(value("WNX"), 30);
    EXPECT_EQ(value("WNY"), 40);
    EXPECT_EQ(value("WNW"), 650);
    EXPECT_EQ(value("WNH"), 470);
    StartApp();
    EXPECT_TRUE(app->mainFrame()->isMaximized());
    EXPECT_EQ(app->mainFrame()->normalGeometry(), QRect(30, 40, 650, 470));
}

TEST_F(MontarraApp, DroppedShowAsksAboutTheOpenShowsChangesFirst) {
    ASSERT_TRUE(app->OpenDocumentFile(WriteShow(show::kSourceFolder, dir / "pics")));
    app->document().modified = true;
    app->document().title = "Show";
    dir.Write("other/a.jpg", "x");
    // Built by hand because WriteShow writes only into pics and would overwrite the open show's
    // file.
    show::CShowParam record;
    record.SetDefaults();
    record.imageInfoType = show::kSourceFolder;
    record.imageInfo = dir / "other";
    ASSERT_TRUE(record.WriteFile(dir / "other/show.ini"));
    messages.AnswerNext(false); // not saved, but replaced
    EXPECT_TRUE(app->OpenShowAsking(dir / "other/show.ini"));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Save changes to Show?"});
    EXPECT_EQ(app->document().pathName, dir / "other/show.ini");
}

// Reads in binary mode so that line ends are compared as stored. A file that cannot be opened
// gives an empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// An opened show whose settings were changed in the sheet, the Save As that
/// follows cancelled: the state in which every path below used to lose the edit.
class EditedShow : public MontarraApp {
protected:
    void SetUp() override {
        MontarraApp::SetUp();
        showFile = WriteShow(show::kSourceFolder, dir / "pics");
        dir.Write("other/x.jpg", "x");
        show::CShowParam other;
        other.imageInfo = dir / "other";
        ASSERT_TRUE(other.WriteFile(otherFile));
        // The other show is the newest recent file, this one below it.
        ASSERT_TRUE(app->OpenDocumentFile(otherFile));
        ASSERT_TRUE(app->OpenDocumentFile(showFile));
        ASSERT_TRUE(app->mainFrame()->dirView()->tree().SelectPath(dir / "pics"));
        dialogs.files = {""};
        // The sheet sets the timer to 7 and the Save As is cancelled, so memory holds 7 while the
        // file still holds 5. The tests below tell saved from unsaved by these numbers.
        Command(command::kEditSettings);
        ASSERT_EQ(dialogs.StartsOf(Chooser::Save).size(), 1u) << "Save As is offered";
        ASSERT_TRUE(app->IsModified());
        ASSERT_EQ(app->document().settings.timer, 7);
        // Forgets what the preparation asked, so each test counts its own questions and dialogs
        // from zero.
        messages.shown.clear();
        dialogs.calls.clear();
    }
    // Takes a label for the case, so a failure inside a loop names the path that caused it.
    void ExpectStillOpenAndEdited(const std::string& row) {
        EXPECT_EQ(app->document().pathName, showFile) << row;
        EXPECT_EQ(app->document().settings.timer, 7) << row;
        EXPECT_TRUE(app->IsModified()) << row;
        EXPECT_TRUE(app->mainFrame()->isVisible()) << row;
    }

    std::string showFile;
    // Can use dir because the base class and its members are constructed before the members of
    // this class.
    std::string otherFile = dir / "other/show.ini";
};

// A command that would replace or close the open show, with the name printed when its check fails.
struct ReplacingPath {
    const char* name;
    int command;
};

const ReplacingPath kReplacingPaths[] = {
    {"Open", command::kFileOpen},
    {"recent file", command::kRecentFileFirst + 1}, // the other show
    {"New", command::kFileNew},
    {"wizard", command::kShowWizard},
    {"Load and Start", command::kLoadAndStart},
    {"Exit", command::kAppExit},
};

TEST_F(EditedShow, EveryPathThatReplacesTheShowAsksOnceAndCancelKeepsIt) {
    // The recent list is newest first: File2 is the show that is not open.
    ASSERT_EQ(app->RecentFiles().at(1), otherFile);
    // Lets the wizard succeed if it were reached, so a missed question would replace the document
    // and be noticed.
    wizardResult = otherFile;
    // The rows share one application. Each works only because the Cancel before it left the show
    // open and edited.
    for (const ReplacingPath& path : kReplacingPaths) {
        messages.shown.clear();
        dialogs.files = {otherFile}; // what the action would open, were it not cancelled
        messages.AnswerNext(kit::Answer::Cancel);
        Command(path.command);
        // Must stop the test on failure, since the next lines read the first message.
        ASSERT_EQ(messages.shown.size(), 1u) << path.name;
        EXPECT_EQ(messages.shown[0].text, "Save changes to show.ini?") << path.name;
        EXPECT_TRUE(messages.shown[0].cancellable) << path.name;
        ExpectStillOpenAndEdited(path.name);
        EXPECT_TRUE(dialogs.calls.empty()) << path.name << ": Cancel goes no further";
    }
    // The question about changes comes before the wizard opens, so cancelling it leaves no start
    // recorded.
    EXPECT_TRUE(wizardStarts.empty());
    EXPECT_TRUE(played.empty());
    show::CShowParam onDisk;
    ASSERT_TRUE(onDisk.ReadFile(showFile, messages));
    EXPECT_EQ(onDisk.timer, 5) << "nothing was written behind the user's back";
}

TEST_F(EditedShow, NoReplacesTheShowAndYesSavesItInPlaceFirst) {
    messages.AnswerNext(kit::Answer::No);
    dialogs.files = {otherFile};
    Command(command::kFileOpen);
    EXPECT_EQ(app->document().pathName, otherFile);
    EXPECT_FALSE(app->IsModified());
    show::CShowParam onDisk;
    ASSERT_TRUE(onDisk.ReadFile(showFile, messages));
    EXPECT_EQ(onDisk.timer, 5) << "No saves nothing";

    // Reading the file again brings back timer 5. The edit is then repeated to make a fresh change
    // for the Yes half.
    ASSERT_TRUE(app->OpenDocumentFile(showFile));
    Command(command::kEditSettings); // its Save As cancelled again
    messages.AnswerNext(kit::Answer::Yes);
    dialogs.files = {otherFile};
    Command(command::kFileOpen);
    EXPECT_EQ(app->document().pathName, otherFile);
    ASSERT_TRUE(onDisk.ReadFile(showFile, messages));
    EXPECT_EQ(onDisk.timer, 7) << "Yes saved the show where it came from";
    // SetUp cleared the earlier calls, so this one comes from the second edit. Answering Yes
    // opened no Save As, because the show already had a file.
    EXPECT_EQ(dialogs.StartsOf(Chooser::Save).size(), 1u) << "only the Save As after the sheet";
}

TEST_F(EditedShow, ClosingTheWindowAsksOneQuestion) {
    messages.AnswerNext(kit::Answer::Cancel);
    // A refused close returns false and leaves the window visible. Two attempts give two questions
    // in the end, one for each.
    EXPECT_FALSE(app->mainFrame()->close());
    ExpectStillOpenAndEdited("Cancel");
    messages.AnswerNext(kit::Answer::No);
    EXPECT_TRUE(app->mainFrame()->close());
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Save changes to show.ini?", "Save changes to show.ini?"}));
}

TEST_F(EditedShow, YesWithTheSaveAsCancelledKeepsTheNewShowOpen) {
    ASSERT_TRUE(app->mainFrame()->dirView()->tree().SelectPath(dir / "other"));
    dialogs.files = {""};
    messages.AnswerNext(kit::Answer::No);
    Command(command::kFileNew); // a new show for the other folder, its Save As cancelled
    ASSERT_TRUE(app->IsModified());
    // Without a path there is nowhere to save in place, so Yes has to go through Save As.
    // Cancelling that must also cancel the open.
    ASSERT_TRUE(app->document().settings.settingsPath.empty());
    messages.AnswerNext(kit::Answer::Yes);
    dialogs.files = {""};
    Command(command::kFileOpen);
    EXPECT_TRUE(app->IsModified());
    EXPECT_EQ(app->document().settings.imageInfo, dir / "other");
    // The one queued empty choice was used by the Save As, and the file dialog for opening never
    // appeared.
    EXPECT_TRUE(dialogs.StartsOf(Chooser::Open).empty()) << "the open was given up";
}

TEST_F(MontarraApp, WizardSaveThenCancelLeavesTheOpenShowAsItWas) {
    ASSERT_TRUE(app->OpenDocumentFile(WriteShow(show::kSourceFolder, dir / "pics")));
    const show::CShowParam before = app->document().settings;
    wizardResult = std::nullopt; // saved inside, then Cancel
    Command(command::kShowWizard);
    ASSERT_EQ(wizardStarts.size(), 1u);
    EXPECT_TRUE(app->document().settings.SameStoredValues(before));
    EXPECT_EQ(app->document().settings.timer, 5);
    EXPECT_FALSE(app->IsModified());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MontarraApp, CtrlSAfterSaveAsWritesInPlaceAndTheSummaryNamesTheFile) {
    ASSERT_TRUE(app->mainFrame()->dirView()->tree().SelectPath(dir / "pics"));
    // Used by the Save As that follows the sheet. From then on the document and its settings both
    // name this file.
    dialogs.files = {dir / "pics/mine.ini"};
    Command(command::kFileNew); // the sheet, then Save As
    CMontarraDoc& doc = app->document();
    EXPECT_EQ(doc.pathName, dir / "pics/mine.ini");
    EXPECT_EQ(doc.settings.settingsPath, dir / "pics/mine.ini");
    EXPECT_FALSE(app->IsModified());

    sheetEdit = [](show::CShowParam& s) { s.cpr = "(c) Author"; };
    dialogs.files = {""}; // the Save As the sheet offers is cancelled
    Command(command::kEditSettings);
    ASSERT_TRUE(app->IsModified()) << "a copyright text alone is a change";
    dialogs.calls.clear();
    // Triggers the action itself, as the shortcut does, so it must also be enabled for the save to
    // happen.
    app->mainFrame()->action(command::kFileSave)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.calls.empty()) << "Ctrl+S saved without asking for a name";
    show::CShowParam back;
    ASSERT_TRUE(back.ReadFile(dir / "pics/mine.ini", messages));
    EXPECT_EQ(back.cpr, "(c) Author");
    EXPECT_FALSE(app->IsModified());
}

TEST_F(MontarraApp, AChangedSourceInTheSheetRebuildsTheSummary) {
    ASSERT_TRUE(app->OpenDocumentFile(WriteShow(show::kSourceFolder, dir / "pics")));
    ASSERT_EQ(app->document().pictureLines.GetCount(), 2u);
    // Changes the source from the folder with two pictures to the list with one line. A summary
    // kept from before would still count two.
    sheetEdit = [this](show::CShowParam& s) {
        s.imageInfoType = show::kSourceList;
        s.imageInfo = dir / "pics/list.txt";
    };
    dialogs.files = {""};
    Command(command::kEditSettings);
    ASSERT_EQ(app->document().pictureLines.GetCount(), 1u);
    EXPECT_EQ(app->document().pictureLines.Lines().front(), "a.jpg");
}

TEST_F(MontarraApp, NewFromTheCommandLineAsksBeforeReplacingAShow) {
    show::CShowParam mine;
    // Differs from the default 5, so it shows whether the old show was opened or a new one was
    // made.
    mine.timer = 9;
    const std::string path = dir / "pics/show.ini";
    ASSERT_TRUE(mine.WriteFile(path));
    // Kept to compare the file byte for byte after No, and its backup after Yes.
    const std::string bytes = FileBytes(path);

    // Queued before the restart, because the question is asked while the application starts.
    messages.AnswerNext(false);
    ASSERT_TRUE(Restart({"/N", path}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("already exists"), std::string::npos);
    EXPECT_EQ(FileBytes(path), bytes) << "No keeps the show";
    EXPECT_EQ(app->document().settings.timer, 9) << "and opens it";

    messages.AnswerNext(true);
    ASSERT_TRUE(Restart({"/N", path}));
    EXPECT_EQ(FileBytes(dir / "pics/show.bak"), bytes) << "Yes keeps the old file as .bak";
    // Back to the default 5 in place of 9, so the document is a new show and not the one that was
    // there.
    EXPECT_EQ(app->document().settings.timer, 5);
    EXPECT_EQ(app->document().settings.autoExit, 1);
}

} // namespace

TEST_F(MontarraApp, PublishAsWebPageWritesTheOpenShowIntoTheChosenFolder) {
    // The "x" written by SetUp is not an image, so a real JPEG takes its place for the page.
    // Removing b.gif leaves one picture, published as media/0001.jpg.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(dir / "pics/a.jpg"), "JPG"));
    std::filesystem::remove(dir / "pics/b.gif");
    QAction* publish = app->mainFrame()->action(command::kPublishWeb);
    ASSERT_NE(publish, nullptr);
    EXPECT_EQ(publish->text(), QStringLiteral("Publish as We&b Page\u2026"));
    app->mainFrame()->UpdateCommandStates();
    EXPECT_FALSE(publish->isEnabled());
    ASSERT_TRUE(app->OpenDocumentFile(WriteShow(show::kSourceFolder, dir / "pics")));
    app->mainFrame()->UpdateCommandStates();
    EXPECT_TRUE(publish->isEnabled());

    // The proposal is a new folder beside the show's, taken as it is; the
    // next proposal does not reuse it. An empty folder takes the page; a
    // folder with files gets a new one inside.
    const std::string beside = dir / "pics (web page)";
    // One choice for each of the four commands below. The third is the show's own folder, which
    // holds files, so its page goes into show-web inside it.
    dialogs.files = {beside, dir / "elsewhere", dir / "pics", ""};
    Command(command::kPublishWeb);
    EXPECT_TRUE(std::filesystem::is_regular_file(beside + "/index.html"));
    EXPECT_TRUE(std::filesystem::is_regular_file(beside + "/media/0001.jpg"));
    Command(command::kPublishWeb);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "elsewhere/index.html"));
    Command(command::kPublishWeb);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "pics/show-web/show.json"));
    Command(command::kPublishWeb); // Cancel in the chooser
    // The first page took the plain name, so the second proposal is "2". That name was never
    // chosen and stays free, so it is proposed again for the third and fourth commands.
    EXPECT_EQ(dialogs.StartsOf(testing_support::ScriptedAuthoringDialogs::Chooser::Save),
              (std::vector<std::string>{beside, dir / "pics (web page 2)",
                                        dir / "pics (web page 2)", dir / "pics (web page 2)"}));
    const auto texts = messages.Texts();
    // Three pages, three messages: the cancelled fourth command reports nothing.
    ASSERT_EQ(texts.size(), 3u);
    // rfind from position 0 matches only at the beginning, so this tests how the text starts and
    // leaves the rest open.
    EXPECT_EQ(texts[0].rfind("The show was published as a web page in " + beside, 0), 0u)
        << texts[0];
}
