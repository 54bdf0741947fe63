/*
 * Drives the viewer application through command-line arguments, toolbar commands and dropped
 * files, and checks which shows it asks for and what state it is left in. The fixture gives the
 * application scripted dialogs, scripted messages and a show runner that just records each
 * request, so no test waits for a person or a real show. A test queues its dialog answers, starts
 * the application, sends commands and then reads the recordings. Commands need a started
 * application, and pending events are run after each one before anything is checked. Settings and
 * the working directory belong to the whole process, so the fixture resets them for each test.
 */
#include "viewer/CAboutDlg.h"
#include "viewer/CGlimmorApp.h"
#include "viewer/CGlimmorView.h"
#include "viewer/CMainFrame.h"
#include "viewer/QtViewerDialogs.h"
#include "viewer/common/shell/ShellPlatform.h"
#include "viewer/core/ShowAtStart.h"
#include "viewer/core/StartRule.h"

#include "kit/Profile.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "kit/core/Version.h"
#include "show/ShowConstants.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <deque>

namespace {

namespace command = viewer::command;

// Answers the file and folder dialogs from queues filled by the test and keeps what it was asked.
// One answer is used up per call, in order, so a test must queue them in the order of its
// commands. An exhausted queue answers like a cancelled dialog instead of blocking or failing.
class ScriptedDialogs final : public viewer::ViewerDialogs {
public:
    std::string ChooseFile(QWidget*, const std::string& filter) override {
        // Recorded before the answer is looked at, so a cancelled dialog leaves its filter here
        // too.
        filters.push_back(filter);
        // An empty string stands for cancel, whether the queue has run dry or the test put "" into
        // it.
        if (files.empty())
            return {};
        std::string next = files.front();
        files.pop_front();
        return next;
    }
    std::optional<std::string> ChooseFolder(QWidget*, const std::string& initial) override {
        // The folder the dialog would open in; the remember tests read the last used folder from
        // this.
        folderInitials.push_back(initial);
        if (folders.empty())
            return std::nullopt;
        auto next = folders.front();
        folders.pop_front();
        return next;
    }
    void ShowAviInfo(QWidget*, const std::string& path) override { aviInfo.push_back(path); }
    void ShowAbout(QWidget*) override { ++abouts; }

    std::deque<std::string> files;
    // Optional entries let a test place a cancelled folder choice between two real ones, which an
    // empty queue could not express.
    std::deque<std::optional<std::string>> folders;
    std::vector<std::string> filters;
    std::vector<std::string> folderInitials;
    std::vector<std::string> aviInfo;
    int abouts = 0;
};

// The parts of a show request the tests compare, copied out so that they can be read after the
// request itself has gone.
struct Played {
    show::CShowParam settings;
    std::string showFolder;
    bool exitAfterShow;
};

// Owns the application and everything it talks to. services_ points at dialogs_ and messages_, so
// these are declared before app_: members are destroyed in reverse order, and the application must
// go before what it uses.
class ViewerApp : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Before the first settings object: Qt keeps the configuration path.
        static testing_support::TempDir config;
        // Has to be set before any QSettings is created, or the tests would read and clear the
        // real user's settings. The folder is static because every test of the suite uses it.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path()));
        static int argc = 1;
        static char name[] = "viewer_qt_tests";
        static char* argv[] = {name, nullptr};
        // Widgets need an application object and Qt allows one per process, so it is made once and
        // left alive. argc and argv are static because QApplication keeps referring to them.
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }

    void SetUp() override {
        // The configuration folder is shared by the suite, so entries written by one test would
        // otherwise still be there for the next, whatever order they run in.
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Aldmark", "Glimmor").clear();
        saved_ = kit::CurrentDirectory();
        // Tests pass relative paths such as pics/a.jpg and rely on start-up finding, or not
        // finding, a show.ini in the current folder. Both need an own, empty working directory.
        ASSERT_TRUE(testing_support::ChangeDirectory(dir_.path()));
        services_.dialogs = &dialogs_;
        services_.messages = &messages_;
        // Takes the place of the show window. The request is recorded before the exit is posted,
        // so played_ is complete by the time the program reacts to its end.
        services_.runShow = [this](const viewer::ShowRequest& request) {
            played_.push_back({request.settings, request.showFolder, request.exitAfterShow});
            // What the show window does at its end when asked to.
            if (request.exitAfterShow)
                request.postApplicationExit();
        };
    }
    void TearDown() override {
        // The application is taken down while its working directory is still the test's own; the
        // old directory comes back before dir_ is destroyed with the fixture.
        app_.reset();
        testing_support::ChangeDirectory(saved_);
    }

    // Starts the application with the given arguments, without a program name, and expects
    // start-up to succeed. A show played at start-up is already in played_ on return, so tests
    // interested in later commands clear it first.
    viewer::CGlimmorApp& Start(const std::vector<std::string>& arguments) {
        app_ = std::make_unique<viewer::CGlimmorApp>(services_);
        EXPECT_TRUE(app_->InitInstance(arguments));
        Drain();
        return *app_;
    }
    // Sends a toolbar command straight to the frame. Start must have been called, since app_ is
    // null until then.
    void Command(int id) {
        app_->mainFrame()->OnCommand(id);
        Drain();
    }
    static void Drain() {
        // Several rounds, because handling one event may post another, as the exit request after a
        // show can.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // Writes a show file with default settings except for the timer, which serves as a mark: a
    // test that finds timer 4 in played_ knows which file was read. Returns the full path.
    std::string WriteShow(const std::string& relative, int timer) {
        show::CShowParam record;
        record.SetDefaults();
        record.timer = timer;
        // A bare file name has no folder part and goes directly into dir_.
        if (const auto folder = kit::FolderOf(relative); !folder.empty())
            dir_.MakeFolder(folder);
        EXPECT_TRUE(record.WriteFile(dir_ / relative));
        return dir_ / relative;
    }
    // Opens the application's stored settings afresh for each use, so a test can both prepare
    // entries before Start and look at them afterwards.
    static kit::Profile Profile() { return kit::Profile("Glimmor"); }

    testing_support::TempDir dir_;
    std::string saved_;
    ScriptedDialogs dialogs_;
    testing_support::ScriptedMessages messages_;
    viewer::ViewerServices services_;
    std::vector<Played> played_;
    std::unique_ptr<viewer::CGlimmorApp> app_;
};

// No arguments and no show.ini in the folder: the defaults play once, on the current folder. Start
// then must not repeat them, as no source was chosen; it shows text 204 instead.
TEST_F(ViewerApp, WithoutSourceTheDefaultsPlayAndStartAsksForASource) {
    auto& app = Start({});
    ASSERT_EQ(played_.size(), 1u);
    EXPECT_EQ(played_[0].settings.imageInfoType, 1);
    EXPECT_EQ(played_[0].settings.imageInfo, "./");
    EXPECT_FALSE(played_[0].exitAfterShow);
    EXPECT_FALSE(app.mainFrame()->exitRequested());
    EXPECT_EQ(app.mainFrame()->windowTitle(), "Glimmora - Glim");

    Command(command::kStart);
    EXPECT_EQ(played_.size(), 1u);
    ASSERT_EQ(messages_.Texts().size(), 1u);
    EXPECT_EQ(messages_.Texts()[0], kit::StringTable(kit::Program::Glimmora).Text(204));
}

// The path travels from the argument to the recorded settings, the title and the view's second
// line. Unlike the defaults, a loaded show counts as a source, so Start plays it again without a
// message.
TEST_F(ViewerApp, ShowFileFromTheCommandLinePlaysOnceAndStartRepeatsIt) {
    const std::string path = WriteShow("shows/show.ini", 7);
    auto& app = Start({path});
    ASSERT_EQ(played_.size(), 1u);
    EXPECT_EQ(played_[0].settings.timer, 7);
    EXPECT_EQ(played_[0].showFolder, dir_ / "shows");
    EXPECT_EQ(app.mainFrame()->windowTitle(), "Glimmora - show.ini");
    EXPECT_EQ(app.view()->SecondLine().toStdString(), path);

    Command(command::kStart);
    ASSERT_EQ(played_.size(), 2u);
    EXPECT_EQ(played_[1].settings.timer, 7);
    EXPECT_TRUE(messages_.shown.empty());
}

// The first picture is read ahead of the start-up: the show worked out for
// that must be the one the start-up then plays.
TEST_F(ViewerApp, ShowWorkedOutAheadIsTheShowTheStartUpPlays) {
    const std::string showFile = WriteShow("shows/show.ini", 7);
    dir_.Write("pics/a.jpg", "x");
    // Covers a start without arguments, a show file, the switches, a bare picture and a missing
    // file. The relative paths resolve against the working directory set in SetUp.
    const std::vector<std::vector<std::string>> commandLines = {
        {},
        {showFile},
        {"/SlideShow", "pics/a.jpg"},
        {"/folder", "pics"},
        {"/folder", "/autoexit", "pics"},
        {"/view", "pics/a.jpg"},
        {"pics/a.jpg"},
        {dir_ / "gone/show.ini"},
    };
    for (const auto& arguments : commandLines) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        // Worked out before the application exists, so the result cannot lean on anything start-up
        // has changed.
        const auto ahead = viewer::ShowAtStart(arguments);
        played_.clear();
        app_ = std::make_unique<viewer::CGlimmorApp>(services_);
        // A refused start-up leaves nothing to drain; whether that was right is decided by the
        // comparison below.
        if (app_->InitInstance(arguments))
            Drain();
        // Both sides must first agree on whether there is a show at all. Only then can the
        // settings be compared, as front() on an empty vector is undefined.
        ASSERT_EQ(ahead.has_value(), !played_.empty());
        if (!ahead)
            continue;
        const show::CShowParam& played = played_.front().settings;
        EXPECT_EQ(ahead->showFolder, played_.front().showFolder);
        EXPECT_EQ(ahead->settings.imageInfo, played.imageInfo);
        EXPECT_EQ(ahead->settings.imageInfoType, played.imageInfoType);
        EXPECT_EQ(ahead->settings.timer, played.timer);
        EXPECT_EQ(ahead->settings.fullScreen, played.fullScreen);
        EXPECT_EQ(ahead->settings.sizeRatio, played.sizeRatio);
        EXPECT_EQ(ahead->settings.skin, played.skin);
        EXPECT_EQ(ahead->settings.autoExit, played.autoExit);
        // Ends this application before the next command line is worked out.
        app_.reset();
    }
}

TEST_F(ViewerApp, MissingShowFileEndsStartUp) {
    // Made locally, since Start expects InitInstance to succeed.
    viewer::CGlimmorApp app(services_);
    EXPECT_FALSE(app.InitInstance({dir_ / "gone/show.ini"}));
    Drain();
    EXPECT_TRUE(played_.empty());
}

// The relative argument must come out as a full path, with the picture's folder as show folder.
// exitAfterShow makes the recording runner post the exit, which the frame then reports.
TEST_F(ViewerApp, PictureSwitchPlaysThePictureAndEndsTheProgram) {
    auto& app = Start({"/SlideShow", "pics/a.jpg"});
    ASSERT_EQ(played_.size(), 1u);
    EXPECT_EQ(played_[0].settings.imageInfoType, 0);
    EXPECT_EQ(played_[0].settings.imageInfo, dir_ / "pics/a.jpg");
    EXPECT_EQ(played_[0].showFolder, dir_ / "pics");
    EXPECT_TRUE(played_[0].exitAfterShow);
    EXPECT_TRUE(app.mainFrame()->exitRequested());
}

TEST_F(ViewerApp, PictureCommandPlaysWithTimer60AndKeepsTheProgram) {
    auto& app = Start({});
    played_.clear();
    // The first answer cancels, the second chooses. No file is created at /p/a.jpg, so the command
    // has to pass the path on without needing it to exist.
    dialogs_.files = {"", "/p/a.jpg"};
    Command(command::kPicture); // cancelled
    EXPECT_TRUE(played_.empty());
    EXPECT_EQ(dialogs_.filters.back(),
              "Picture Files "
              "(.jpg;.gif;.bmp;.ico;.jpeg;.wmf;.emf;.png;.webp;.tif;.tiff;.heic;.heif;.avif;.jxl)|"
              "*.jpg;*.gif;*.bmp;*.wmf;*.emf;*.ico;*.jpeg;*.png;*.webp;*.tif;*.tiff;*.heic;*.heif;"
              "*.avif;*.jxl||");

    Command(command::kPicture);
    ASSERT_EQ(played_.size(), 1u);
    EXPECT_EQ(played_[0].settings.imageInfo, "/p/a.jpg");
    EXPECT_EQ(played_[0].settings.imageInfoType, 0);
    EXPECT_EQ(played_[0].settings.timer, 60);
    EXPECT_EQ(played_[0].settings.autoExit, 0);
    EXPECT_EQ(played_[0].showFolder, "/p");
    // The request must be used up by the show it started, or a later step could play it again.
    EXPECT_FALSE(app.state.playRequest);
    EXPECT_FALSE(app.mainFrame()->exitRequested());
    EXPECT_EQ(app.mainFrame()->windowTitle(), "Glimmora - a.jpg");
}

TEST_F(ViewerApp, RememberOffKeepsTheLastFolderOnlyForThisRun) {
    Start({});
    played_.clear();
    // Two folder commands, the second cancelled, then a picture: two shows in all. The cancelled
    // dialog is still useful, as its initial folder proves that /x/pics was kept in memory.
    dialogs_.folders = {std::string("/x/pics"), std::nullopt};
    dialogs_.files = {"/p/a.jpg"};
    Command(command::kFolder);
    Command(command::kFolder);
    Command(command::kPicture);
    EXPECT_EQ(dialogs_.folderInitials, (std::vector<std::string>{"", "/x/pics"}));
    ASSERT_EQ(played_.size(), 2u);
    EXPECT_EQ(played_[0].settings.imageInfo, "/x/pics");
    EXPECT_EQ(played_[0].settings.imageInfoType, 1);
    EXPECT_EQ(played_[0].showFolder, "/x/pics");
    EXPECT_FALSE(Profile().Contains("Settings", "Folder"));
    EXPECT_FALSE(Profile().Contains("Settings", "Picture"));
}

TEST_F(ViewerApp, RememberOnReadsTheFolderBackAndWritesFolderAndPicture) {
    // Both entries must be stored before Start, so that the application finds them on start-up.
    Profile().WriteString("SETTINGS", "VERSION", "1");
    Profile().WriteString("Settings", "Folder", "/remembered");
    auto& app = Start({});
    EXPECT_TRUE(app.state.remember);
    dialogs_.folders = {std::string("/x/new")};
    dialogs_.files = {"/p/b.gif"};
    Command(command::kFolder);
    Command(command::kPicture);
    // The first dialog already opens in the stored folder, although nothing was chosen in this
    // run.
    EXPECT_EQ(dialogs_.folderInitials, (std::vector<std::string>{"/remembered"}));
    EXPECT_EQ(Profile().ReadString("Settings", "Folder"), "/x/new");
    EXPECT_EQ(Profile().ReadString("Settings", "Picture"), "/p/b.gif");
}

TEST_F(ViewerApp, ChosenFolderOrShowAfterACommandLineShowPlaysOnce) {
    const std::string first = WriteShow("one/show.ini", 3);
    const std::string second = WriteShow("two/show.ini", 4);
    Start({first});
    played_.clear();
    dialogs_.folders = {std::string("/x/pics")};
    Command(command::kFolder);
    // Exactly one: the chosen folder replaces the show from the command line, which must not play
    // along with it.
    EXPECT_EQ(played_.size(), 1u);

    played_.clear();
    dialogs_.files = {"", second};
    // A show is already loaded here, so a cancel that fell through to playing would be noticed.
    Command(command::kShow); // cancelled: nothing starts
    EXPECT_TRUE(played_.empty());
    Command(command::kShow);
    ASSERT_EQ(played_.size(), 1u);
    EXPECT_EQ(played_[0].settings.timer, 4);
    EXPECT_EQ(played_[0].showFolder, dir_ / "two");
    EXPECT_EQ(dialogs_.filters.back(), "Glimmora (*.ini)|*.ini||");
}

TEST_F(ViewerApp, AviStartPlaysOnlyReadableAviFiles) {
    auto& app = Start({});
    played_.clear();
    dir_.Write("clip.avi", "RIFF");
    dir_.Write("clip.mpg", "x");
    // In turn: a file that exists but is no AVI, an AVI name without a file, and a file that meets
    // both conditions. The first two commands must leave played_ empty.
    dialogs_.files = {dir_ / "clip.mpg", dir_ / "gone.avi", dir_ / "clip.avi"};
    Command(command::kAviStart);
    Command(command::kAviStart);
    EXPECT_TRUE(played_.empty());
    Command(command::kAviStart);
    ASSERT_EQ(played_.size(), 1u);
    // These values come from the command, not from a show file: none is loaded in this test.
    const auto& s = played_[0].settings;
    EXPECT_EQ(s.imageInfo, dir_ / "clip.avi");
    EXPECT_EQ(s.imageInfoType, 0);
    EXPECT_EQ(s.fullScreen, 1);
    EXPECT_EQ(s.sizeRatio, 90);
    EXPECT_EQ(s.timer, 0);
    EXPECT_EQ(app.state.sourceMode, viewer::SourceMode::Avi);
    EXPECT_EQ(dialogs_.filters.back(),
              "Video Files (avi, mp4, mov, m4v, mkv, webm)|*.avi;*.mp4;*.mov;*.m4v;*.mkv;*.webm||");
}

TEST_F(ViewerApp, AviInfoAndInfoOpenTheirWindows) {
    auto& app = Start({});
    dialogs_.files = {"", "/v/clip.avi"};
    Command(command::kAviInfo);
    Command(command::kAviInfo);
    // One entry for two commands: the cancelled choice must not open the properties window with an
    // empty path.
    EXPECT_EQ(dialogs_.aviInfo, (std::vector<std::string>{"/v/clip.avi"}));
    EXPECT_EQ(app.state.sourceMode, viewer::SourceMode::AviInfo);
    Command(command::kInfo);
    EXPECT_EQ(dialogs_.abouts, 1);
}

TEST_F(ViewerApp, AutoexitWithTimerOrAutocloseEndsTheProgramAfterTheShow) {
    show::CShowParam record;
    record.SetDefaults();
    record.autoClose = 1;
    // Put into the working directory under the name show.ini, where a start without arguments
    // picks it up.
    ASSERT_TRUE(record.WriteFile(dir_ / "show.ini"));
    auto& app = Start({});
    ASSERT_EQ(played_.size(), 1u);
    // The runner posts an exit only if exitAfterShow is set. It is not, so the exit request
    // checked next must come from the application itself, by way of autoClose.
    EXPECT_FALSE(played_[0].exitAfterShow);
    EXPECT_TRUE(app.mainFrame()->exitRequested());
}

TEST_F(ViewerApp, DroppedFilesOpenAsShowFiles) {
    auto& app = Start({});
    const std::string path = WriteShow("dropped/show.ini", 11);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // A drop reaches the window that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once and the events only point to data, so data has to outlive both
    // calls.
    QCoreApplication::sendEvent(app.mainFrame(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(app.mainFrame(), &drop);
    Drain();
    EXPECT_EQ(app.document().record.timer, 11);
    EXPECT_EQ(app.state.showFolder, dir_ / "dropped");
    EXPECT_EQ(app.mainFrame()->windowTitle(), "Glimmora - show.ini");
}

TEST_F(ViewerApp, FrameHasSevenTextButtonsNoMenuAndAFixedHeight) {
    auto& app = Start({});
    viewer::CMainFrame* frame = app.mainFrame();
    // Same order as tips below; the loop pairs the two arrays by index.
    const std::pair<int, const char*> buttons[] = {
        {command::kPicture, "Picture"},    {command::kFolder, "Folder"},
        {command::kShow, "Show"},          {command::kStart, "Start"},
        {command::kAviStart, "AVI Start"}, {command::kAviInfo, "AVI Info"},
        {command::kInfo, "Info"}};
    const char* tips[] = {"Open and show image file",
                          "Show all images of a folder",
                          "Open and start a picture show",
                          "Start last show",
                          "Open and show AVI video",
                          "Display AVI video properties",
                          "Display program information, version number and copyright"};
    ASSERT_EQ(frame->toolBar()->actions().size(), 7);
    for (std::size_t i = 0; i < 7; ++i) {
        QToolButton* button = frame->button(buttons[i].first);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), buttons[i].second);
        EXPECT_EQ(button->toolTip(), tips[i]);
        // At the narrowest width no button may hide behind the extension arrow.
        EXPECT_TRUE(button->isVisible()) << buttons[i].second;
    }
    EXPECT_EQ(frame->menuWidget(), nullptr);
    EXPECT_EQ(frame->width(), 370);
    // Equal heights mean that nothing but the toolbar takes up room in the frame.
    EXPECT_EQ(frame->height(), frame->toolBar()->height());

    // Width is held between 370 and 640 and the height does not follow at all: 900 by 400 becomes
    // 640 wide, 100 by 10 becomes 370, both at frameHeight().
    frame->resize(900, 400);
    EXPECT_EQ(frame->width(), 640);
    EXPECT_EQ(frame->height(), frame->frameHeight());
    frame->resize(100, 10);
    EXPECT_EQ(frame->width(), 370);
    EXPECT_EQ(frame->height(), frame->frameHeight());
}

TEST_F(ViewerApp, LongPathsLoseTheirFrontAndGetDots) {
    const QFontMetrics metrics(QApplication::font());
    const QString path = QStringLiteral("/home/someone/pictures/2003/summer/holiday/show.ini");
    EXPECT_EQ(viewer::CGlimmorView::FitFromFront(path, metrics, 2000), path);
    // Half the full width forces a cut with any font, so the test does not depend on the fonts
    // installed.
    const int width = metrics.horizontalAdvance(path) / 2;
    const QString fitted = viewer::CGlimmorView::FitFromFront(path, metrics, width);
    EXPECT_TRUE(fitted.startsWith("...")) << fitted.toStdString();
    EXPECT_TRUE(path.endsWith(fitted.mid(3)));
    // The limit applies to the text after the dots; mid(3) takes the dots off before measuring.
    EXPECT_LE(metrics.horizontalAdvance(fitted.mid(3)), width);
    // Three characters more than needed are dropped to make room for the dots.
    QString longest = path;
    while (metrics.horizontalAdvance(longest) > width)
        longest.remove(0, 1);
    // The lengths match because three dots replace three characters. If the longest tail that fits
    // has 20 characters, the result is 3 dots and the last 17, again 20.
    EXPECT_EQ(fitted.size(), longest.size());
}

// Names and patterns alternate between bars, and a double bar ends the list. In the second case A
// with *.a;*.b becomes "A (*.a *.b)", B with *.c becomes "B (*.c)", and ";;" joins them as Qt
// expects.
TEST(DialogFilter, PairsBecomeFileDialogFilters) {
    EXPECT_EQ(kit::ToDialogFilter("Avi Files (avi)|*.avi||"), "Avi Files (avi) (*.avi)");
    EXPECT_EQ(kit::ToDialogFilter("A|*.a;*.b|B|*.c||"), "A (*.a *.b);;B (*.c)");
    // A comma slipped in between two patterns still offers both.
    EXPECT_EQ(kit::ToDialogFilter("Sound|*.wav,*.mid||"), "Sound (*.wav *.mid)");
}

using testing_support::RecordingShell;

// Notes what the About box loads and where it paints. The box receives the picture as a
// unique_ptr, so the notes go to variables of the test, which must outlive the box.
class RecordingPicture final : public viewer::AboutPicture {
public:
    explicit RecordingPicture(std::vector<QRect>* rendered, std::string* loaded)
        : rendered_(rendered), loaded_(loaded) {}
    // Reports success without opening anything, so the resource name need not lead to a file.
    bool Load(const std::string& path) override {
        *loaded_ = path;
        return true;
    }
    void Render(QPainter&, const QRect& rect) override { rendered_->push_back(rect); }

private:
    std::vector<QRect>* rendered_;
    std::string* loaded_;
};

TEST_F(ViewerApp, AboutBoxShowsVersionOpensAddressesAndDrawsThePictureOnCtrlDoubleClick) {
    RecordingShell shell;
    std::vector<QRect> rendered;
    std::string loaded;
    // Declared after shell, rendered and loaded, which it reaches by pointer and reference, so it
    // is destroyed before them.
    viewer::CAboutDlg about(kit::kPlayerBuildName, kit::kVersionCode, messages_, &shell,
                            [&] { return std::make_unique<RecordingPicture>(&rendered, &loaded); });
    // Checked before the box is shown: the picture is loaded on construction, though not yet
    // drawn.
    EXPECT_EQ(loaded, "RESSOURCE:00144:GIF");
    EXPECT_EQ(about.windowTitle(), "About Glimmora");
    EXPECT_EQ(about.findChild<QLabel*>("1002")->text(), kit::kPlayerBuildName);
    EXPECT_EQ(about.findChild<QLabel*>("1003")->text(), "Fileversion: 016002");
    auto* web = about.findChild<QPushButton*>("1000");
    auto* mail = about.findChild<QPushButton*>("1001");
    EXPECT_EQ(web->text(), QString("Homepage: ") + show::kMakerWebAddress);
    EXPECT_EQ(mail->text(), QString("EMail: ") + show::kMakerMailAddress);
    web->click();
    mail->click();
    EXPECT_EQ(shell.opened,
              (std::vector<std::string>{show::kMakerWebAddress,
                                        std::string("mailto:") + show::kMakerMailAddress}));
    EXPECT_TRUE(messages_.shown.empty());

    about.show();
    // grab() paints the box at once, so the test need not wait for a paint event.
    about.grab();
    // Without Ctrl the same double click must draw nothing, which the empty list after the next
    // paint confirms.
    QTest::mouseDClick(&about, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    about.grab();
    EXPECT_TRUE(rendered.empty());
    QTest::mouseDClick(&about, Qt::LeftButton, Qt::ControlModifier, QPoint(5, 5));
    about.grab();
    ASSERT_FALSE(rendered.empty());
    // QRect made from two points includes both corners: 254 - 223 + 1 and 52 - 21 + 1 give a
    // picture of 32 by 32.
    EXPECT_EQ(rendered.back(), QRect(QPoint(223, 21), QPoint(254, 52)));
    about.grab();
    EXPECT_GE(rendered.size(), 2u); // every paint until the box closes
}

} // namespace
