#include "picture/core/CScrambler.h"
#include "show/CShowParam.h"
#include "show/PlayList.h"
#include "show/ShowConstants.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/XWindows.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kMontarra = QStringLiteral(GLIMM_BIN_DIR "/Montarra");
const QString kDragSource = QStringLiteral(GLIMM_BIN_DIR "/drag_source");

class MontarraRun : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "montarra_e2e_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }

    QProcessEnvironment Environment(bool withDisplay) const {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir / "config"));
        environment.remove("QT_QPA_PLATFORM");
        if (!withDisplay) {
            environment.remove("DISPLAY");
            environment.remove("WAYLAND_DISPLAY");
        }
        return environment;
    }

    struct Result {
        int exitCode = -1;
        std::string out;
        std::string err;
    };
    Result Run(const QStringList& arguments, bool withDisplay) {
        QProcess process;
        process.setProcessEnvironment(Environment(withDisplay));
        process.start(kMontarra, arguments);
        EXPECT_TRUE(process.waitForStarted(10000));
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "Montarra did not end";
        }
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    static std::string Tool(const QString& program, const QStringList& arguments) {
        QString output;
        testing_support::RunTool(program, arguments, &output);
        return output.toStdString();
    }

    /// The id of the first window whose name matches `pattern`, waiting for it.
    static std::string WaitForWindow(const QString& pattern, int milliseconds = 30000) {
        QDeadlineTimer deadline(milliseconds);
        for (;;) {
            const std::string found =
                Tool("xdotool", {"search", "--onlyvisible", "--name", pattern});
            if (!found.empty() || deadline.hasExpired())
                return found.substr(0, found.find('\n'));
            QThread::msleep(200);
        }
    }
    /// Keys typed into `window` through the X server, as from the keyboard.
    static void Press(const std::string& window, const QStringList& keys) {
        Tool("xdotool", {"windowfocus", "--sync", QString::fromStdString(window)});
        QThread::msleep(300); // a window just mapped gives its first widget the focus
        for (const QString& key : keys) {
            Tool("xdotool", {"key", key});
            QThread::msleep(150);
        }
    }
    /// A menu opened by its key, then one of its entries.
    static void Menu(const std::string& window, const QString& key, const QString& entry) {
        Press(window, {key});
        QThread::msleep(400); // the menu opens before its entry is taken
        Tool("xdotool", QStringList{"key", "--delay", "150"} + entry.split(' '));
    }
    static void Type(const QString& text) { Tool("xdotool", {"type", "--delay", "40", text}); }
    /// True when no visible window matches `pattern` for `milliseconds`.
    static bool StaysAway(const QString& pattern, int milliseconds = 1500) {
        QDeadlineTimer deadline(milliseconds);
        while (!deadline.hasExpired()) {
            if (!Tool("xdotool", {"search", "--onlyvisible", "--name", pattern}).empty())
                return false;
            QThread::msleep(200);
        }
        return true;
    }
    /// Waits until no visible window's name matches `pattern`; false when one stays.
    static bool WaitGone(const QString& pattern, int milliseconds = 10000) {
        QDeadlineTimer deadline(milliseconds);
        while (!Tool("xdotool", {"search", "--onlyvisible", "--name", pattern}).empty()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(200);
        }
        return true;
    }
    /// The visible windows of `process`, waiting until there are at least `count`.
    static QStringList WindowsOf(const QProcess& process, int count, int milliseconds = 15000) {
        QDeadlineTimer deadline(milliseconds);
        for (;;) {
            const QStringList found =
                QString::fromStdString(Tool("xdotool", {"search", "--onlyvisible", "--pid",
                                                        QString::number(process.processId())}))
                    .split('\n', Qt::SkipEmptyParts);
            if (found.size() >= count || deadline.hasExpired())
                return found;
            QThread::msleep(200);
        }
    }
    /// Two real pictures, a.jpg and b.jpg, in the new folder `folder`; its path.
    std::string MakePictures(const std::string& folder, Qt::GlobalColor color) {
        const std::string pictures = dir / folder;
        EXPECT_TRUE(QDir().mkpath(QString::fromStdString(pictures)));
        for (const char* name : {"a.jpg", "b.jpg"}) {
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(color);
            EXPECT_TRUE(picture.save(QString::fromStdString(pictures + "/" + name), "JPEG"));
        }
        return pictures;
    }
    /// A show of the two real pictures in `folder`, in a window.
    std::string MakeShow(const std::string& folder) {
        const std::string pictures = MakePictures(folder, Qt::darkCyan);
        show::CShowParam record;
        record.SetDefaults();
        record.imageInfoType = show::kSourceFolder;
        record.imageInfo = pictures;
        record.fullScreen = 0;
        record.fileVersion = "016002";
        const std::string showFile = pictures + "/show.ini";
        EXPECT_TRUE(record.WriteFile(showFile));
        return showFile;
    }
    void Start(QProcess& montarra, const QStringList& arguments) {
        montarra.setProcessEnvironment(Environment(true));
        montarra.start(kMontarra, arguments);
        ASSERT_TRUE(montarra.waitForStarted(10000));
    }
    static void Finish(QProcess& montarra) {
        if (montarra.state() != QProcess::NotRunning) {
            montarra.kill();
            montarra.waitForFinished(5000);
        }
    }
    /// A show of two real pictures, written by the program's own /C.
    std::string MakeShow() {
        const std::string pictures = MakePictures("show", Qt::darkYellow);
        const std::string showFile = pictures + "/show.ini";
        EXPECT_EQ(Run({"/C", QString::fromStdString(showFile)}, false).exitCode, 0);
        return showFile;
    }
    /// A show of the two real pictures in "holiday", from an image list whose
    /// check line fits `entries` (written in the order of `written`), and
    /// with values no wizard page shows.
    std::string MakeListShow(const std::vector<std::string>& entries,
                             const std::vector<std::string>& written, bool ownSize = true) {
        const std::string pictures = MakePictures("holiday", Qt::darkGreen);
        std::string list;
        for (const std::string& line : written)
            list += line + "\r\n";
        dir.Write("holiday/list.txt", list + show::PlayList::ComputeCheckLine(entries) + "\r\n");
        show::CShowParam record;
        record.SetDefaults();
        record.imageInfoType = show::kSourceList;
        record.imageInfo = pictures + "/list.txt";
        record.title = "Holiday 2026";
        record.cpr = "(c) Ana";
        record.bgsFile = "waves.mp3";
        record.infoAutoOpen = 1;
        record.timer = 3;
        record.skin = 3;
        record.fullScreen = ownSize ? 0 : 1;
        record.fileVersion = "016002";
        const std::string showFile = pictures + "/show.ini";
        EXPECT_TRUE(record.WriteFile(showFile));
        return showFile;
    }
    /// Escape in every window of `montarra` but `frame` (the show window);
    /// the number of its windows left when they closed or the wait ran out.
    static int EndShowWindows(const QProcess& montarra, const std::string& frame,
                              const QStringList& playing) {
        for (const QString& id : playing)
            if (id.toStdString() != frame)
                Press(id.toStdString(), {"Escape"});
        QDeadlineTimer ended(10000);
        while (WindowsOf(montarra, 0).size() > 1 && !ended.hasExpired())
            QThread::msleep(200);
        return static_cast<int>(WindowsOf(montarra, 0).size());
    }
    /// Gives `path` a time two days back, so that a write shows in its time.
    static QDateTime Backdate(const std::string& path) {
        QFile file(QString::fromStdString(path));
        const QDateTime old = QDateTime::currentDateTime().addDays(-2);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        EXPECT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
        return old;
    }
    /// Whether `path` is written after `old`, waiting for it.
    static bool WrittenSince(const std::string& path, const QDateTime& old,
                             int milliseconds = 10000) {
        QDeadlineTimer deadline(milliseconds);
        while (QFileInfo(QString::fromStdString(path)).lastModified() <= old.addSecs(1)) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(200);
        }
        return true;
    }
    static bool ListIntact(const std::string& path) {
        testing_support::ScriptedMessages quiet;
        show::PlayList list(&quiet);
        list.LoadListFile(path);
        return list.IsIntact();
    }
    /// Montarra started on `showFile`; its frame's window, empty when none came.
    std::string StartOnShow(QProcess& montarra, const std::string& showFile) {
        montarra.setProcessEnvironment(Environment(true));
        montarra.start(kMontarra, {QString::fromStdString(showFile)});
        if (!montarra.waitForStarted(10000))
            return {};
        const std::string frame = WaitForWindow(kShowFrame);
        QThread::msleep(500); // the first paint
        return frame;
    }
    /// Ends a Montarra that is still running.
    static void EndProgram(QProcess& montarra) {
        if (montarra.state() != QProcess::NotRunning) {
            montarra.kill();
            montarra.waitForFinished(5000);
        }
    }
    /// Drags `path` from a stand-in file manager at the top left of the screen
    /// onto the point x, y, with the mouse through the X server; true when the
    /// target took the drop.
    static bool DragOnto(const std::string& path, int x, int y) {
        QProcess source;
        source.start(kDragSource, {"0", "0", QString::fromStdString(path)});
        if (!source.waitForStarted(10000))
            return false;
        bool shown = false;
        QDeadlineTimer deadline(10000);
        while (!shown && !deadline.hasExpired()) {
            shown =
                !Tool("xdotool", {"search", "--onlyvisible", "--name", "^Drag source$"}).empty();
            QThread::msleep(200);
        }
        Tool("xdotool", {"mousemove", "--sync", "60", "40"});
        Tool("xdotool", {"mousedown", "1"});
        // Small steps, as a hand moves: the drag starts after a few pixels
        // and each target is told the pointer entered it.
        for (int step = 1; step <= 8; ++step) {
            Tool("xdotool", {"mousemove", QString::number(60 + (x - 60) * step / 8),
                             QString::number(40 + (y - 40) * step / 8)});
            QThread::msleep(100);
        }
        QThread::msleep(300);
        Tool("xdotool", {"mouseup", "1"});
        source.waitForReadyRead(5000);
        const QString answer = QString::fromLocal8Bit(source.readAllStandardOutput()).trimmed();
        source.kill();
        source.waitForFinished(5000);
        QThread::msleep(500); // the target has ended its part of the drop
        return answer == "dropped";
    }
    std::string ProfileValue(const char* key) const {
        QSettings profile(QString::fromStdString(dir / "config/Aldmark/Montarra.ini"),
                          QSettings::IniFormat);
        return profile.value(QStringLiteral("SETTINGS/") + key).toString().toStdString();
    }
    // The frame's title, with or without a modified marker.
    static inline const QString kShowFrame = QStringLiteral("^([^/]*/)?show[.]ini[*]? - Montarra$");
    // The save question and the program's other messages carry its name alone.
    static inline const QString kQuestion = QStringLiteral("^Montarra$");

    testing_support::TempDir dir;
};

TEST_F(MontarraRun, CreateModeWritesADefaultShowWithoutAWindow) {
    // Joined and separate paths, no display needed.
    for (const QStringList& arguments :
         {QStringList{QString::fromStdString("-C" + (dir / "a.ini"))},
          QStringList{"/C", QString::fromStdString(dir / "b.ini")}}) {
        const Result result = Run(arguments, false);
        EXPECT_EQ(result.exitCode, 0) << result.err;
    }
    for (const char* name : {"a.ini", "b.ini"}) {
        testing_support::ScriptedMessages messages;
        show::CShowParam record;
        ASSERT_TRUE(record.ReadFile(dir / name, messages)) << name;
        EXPECT_TRUE(record.loaded);
        EXPECT_EQ(record.autoExit, 1);
        EXPECT_EQ(record.fileVersion, "016002");
        EXPECT_FALSE(record.IsDamaged());
        EXPECT_EQ(record.storedChecksum, record.computedChecksum);
        EXPECT_EQ(record.timer, 5);
    }
}

TEST_F(MontarraRun, CreateModeKeepsTheShowItReplacesAsBak) {
    const std::string mine = "an author's show file";
    dir.Write("shows/show.ini", mine);
    const Result result = Run({"/C", QString::fromStdString(dir / "shows/show.ini")}, false);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(testing_support::ReadWholeFile(dir / "shows/show.bak"), mine);
    testing_support::ScriptedMessages messages;
    show::CShowParam record;
    ASSERT_TRUE(record.ReadFile(dir / "shows/show.ini", messages));
    EXPECT_EQ(record.autoExit, 1);
}

TEST_F(MontarraRun, CreateModeThatCannotWriteSaysSoAndFails) {
    const Result result = Run({"/C", QString::fromStdString(dir / "missing/x.ini")}, false);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("missing/x.ini"), std::string::npos) << result.err;
}

TEST_F(MontarraRun, HelpAndVersionNeedNoDisplayAndNoDisplayIsOneLine) {
    const Result help = Run({"--help"}, false);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("/C PATH"), std::string::npos) << help.out;
    const Result version = Run({"--version"}, false);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.out.find("1.60.2"), std::string::npos) << version.out;
    EXPECT_NE(version.out.find("GNU GPL version 3 or later"), std::string::npos) << version.out;
    const Result none = Run({}, false);
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(std::count(none.err.begin(), none.err.end(), '\n'), 1) << none.err;
}

TEST_F(MontarraRun, OpensAShowAndListsItsPicturesThenExitsFromTheMenu) {
    dir.Write("show/a.jpg", "x");
    dir.Write("show/b.jpg", "x");
    const std::string showFile = dir / "show/show.ini";
    ASSERT_EQ(Run({"/C", QString::fromStdString(showFile)}, false).exitCode, 0);

    QProcess montarra;
    montarra.setProcessEnvironment(Environment(true));
    montarra.start(kMontarra, {QString::fromStdString(showFile)});
    ASSERT_TRUE(montarra.waitForStarted(10000));
    std::string window;
    QDeadlineTimer deadline(30000);
    while (window.empty() && !deadline.hasExpired()) {
        window = Tool("xdotool", {"search", "--name", "show.ini - Montarra"});
        if (window.empty())
            QThread::msleep(200);
    }
    ASSERT_FALSE(window.empty()) << "no Montarra window";
    QThread::msleep(800); // the first paint of the summary

    const QString shot = QString::fromStdString(dir / "shot.png");
    Tool("import", {"-window", "root", shot});
    QImage image(shot);
    ASSERT_FALSE(image.isNull());
    const auto [x, y, w, h] = testing_support::GeometryOf(QString::fromStdString(window));
    ASSERT_GT(w, 600);
    // Below the menu and the toolbar, the right pane (the show view) holds
    // dark summary text on white.
    int dark = 0;
    for (int py = y + 70; py < y + h - 30; ++py)
        for (int px = x + w / 2; px < x + w - 20; ++px)
            if (qGray(image.pixel(px, py)) < 90)
                ++dark;
    EXPECT_GT(dark, 100) << "the summary is not drawn";

    // File > Exit with the keyboard, as a user would.
    Tool("xdotool", {"windowfocus", "--sync", QString::fromStdString(window)});
    Tool("xdotool", {"key", "--window", QString::fromStdString(window), "alt+f"});
    QThread::msleep(300);
    Tool("xdotool", {"key", "x"});
    EXPECT_TRUE(montarra.waitForFinished(15000)) << "Exit did not close the program";
    if (montarra.state() != QProcess::NotRunning) {
        montarra.kill();
        montarra.waitForFinished(5000);
    }
    EXPECT_EQ(montarra.exitCode(), 0);
}

// An edited show is never replaced or closed without a question that can be
// cancelled: Escape at the question keeps the program, the show and its edit;
// Yes saves it where it came from.
TEST_F(MontarraRun, EditedShowAsksBeforeItGoesAndEscapeKeepsIt) {
    const std::string showFile = MakeShow();
    const std::string written = testing_support::ReadWholeFile(showFile);
    QProcess montarra;
    const std::string frame = StartOnShow(montarra, showFile);
    ASSERT_FALSE(frame.empty()) << "no Montarra window";

    // Viewer > Settings: the window size from 100 % to 90 %, OK, then Cancel
    // in the Save As that follows.
    Menu(frame, "alt+v", "Return"); // its first entry
    const std::string sheet = WaitForWindow("^Picture Show Settings$", 10000);
    ASSERT_FALSE(sheet.empty()) << "the settings sheet did not open";
    Press(sheet, {"Tab", "Down", "Return"}); // from the tab to 100 %, down to 90 %, OK
    ASSERT_TRUE(WaitGone("^Picture Show Settings$")) << "OK did not close the sheet";
    const std::string saveAs = WaitForWindow("^Save As$", 10000);
    ASSERT_FALSE(saveAs.empty()) << "Save As was not offered";
    Press(saveAs, {"Escape"});
    ASSERT_TRUE(WaitGone("^Save As$"));

    // Open, Load and Start, Exit: each asks; Escape cancels each.
    const struct {
        const char* name;
        const char* key;
        const char* entry; ///< in the menu the key opens; nullptr for a shortcut
    } paths[] = {
        {"Open", "ctrl+o", nullptr},
        {"Load and Start", "alt+v", "Up Return"}, // the last entry ("l" is taken twice)
        {"New", "ctrl+n", nullptr},
        {"Exit", "alt+f", "x"},
    };
    for (const auto& [name, key, entry] : paths) {
        SCOPED_TRACE(name);
        if (entry)
            Menu(frame, key, entry);
        else
            Press(frame, {key});
        const std::string question = WaitForWindow(kQuestion, 10000);
        ASSERT_FALSE(question.empty()) << "no save question";
        Press(question, {"Escape"});
        ASSERT_TRUE(WaitGone(kQuestion));
        EXPECT_TRUE(StaysAway("^(Open|Picture Show Settings)$")) << "Cancel went on";
        EXPECT_EQ(montarra.state(), QProcess::Running);
        EXPECT_EQ(testing_support::ReadWholeFile(showFile), written);
    }

    // Yes at the close question saves in place, without asking for a name.
    Menu(frame, "alt+f", "x");
    const std::string question = WaitForWindow(kQuestion, 10000);
    ASSERT_FALSE(question.empty()) << "no save question";
    Press(question, {"y"});
    EXPECT_TRUE(montarra.waitForFinished(15000)) << "Yes did not save and close";
    EndProgram(montarra);
    testing_support::ScriptedMessages messages;
    show::CShowParam record;
    ASSERT_TRUE(record.ReadFile(showFile, messages));
    EXPECT_EQ(record.sizeRatio, 90) << "the edit was saved";
    EXPECT_EQ(record.autoExit, 1) << "over the show it came from";
}

// A save inside the wizard followed by Cancel leaves the open show as it was:
// closing asks nothing and writes nothing.
TEST_F(MontarraRun, WizardSaveThenCancelLeavesTheOpenShowAlone) {
    const std::string showFile = MakeShow();
    const std::string written = testing_support::ReadWholeFile(showFile);
    const std::string wizardFile = dir / "wizard.ini";
    QProcess montarra;
    const std::string frame = StartOnShow(montarra, showFile);
    ASSERT_FALSE(frame.empty()) << "no Montarra window";

    Press(frame, {"alt+f", "w"});
    const std::string wizard = WaitForWindow("^Target System$", 10000);
    ASSERT_FALSE(wizard.empty()) << "the wizard did not open";
    Press(wizard, {"alt+n", "alt+n", "alt+n", "alt+n", "alt+n", "alt+s"});
    const std::string saveAs = WaitForWindow("^Save As$", 10000);
    ASSERT_FALSE(saveAs.empty()) << "the wizard's Save did not ask for a name";
    Press(saveAs, {"ctrl+a"});
    Type(QString::fromStdString(wizardFile));
    Press(saveAs, {"Return"});
    ASSERT_TRUE(WaitGone("^Save As$"));
    QDeadlineTimer deadline(10000);
    while (!QFile::exists(QString::fromStdString(wizardFile)) && !deadline.hasExpired())
        QThread::msleep(200);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(wizardFile))) << "the wizard saved nothing";

    const std::string savePage = WaitForWindow("^Save$", 5000);
    ASSERT_FALSE(savePage.empty());
    Press(savePage, {"Escape"});
    ASSERT_TRUE(WaitGone("^Save$")) << "Cancel did not close the wizard";

    Press(frame, {"alt+f", "x"});
    EXPECT_TRUE(montarra.waitForFinished(15000)) << "closing asked about a show nobody changed";
    if (montarra.state() == QProcess::Running) {
        const std::string question = WaitForWindow(kQuestion, 2000);
        if (!question.empty())
            Press(question, {"n"});
    }
    EndProgram(montarra);
    EXPECT_EQ(testing_support::ReadWholeFile(showFile), written) << "the open show was rewritten";
}

// The wizard started on an open show makes a medium of that show: its pages
// start from the show's values and a save keeps what no page shows. The
// question before its file is replaced has Cancel first; Escape writes nothing.
TEST_F(MontarraRun, WizardOnAnOpenShowKeepsItsTitleCopyrightMusicAndList) {
    const std::string showFile = MakeListShow({"a.jpg", "b.jpg"}, {"a.jpg", "b.jpg"});
    const std::string listBefore = testing_support::ReadWholeFile(dir / "holiday/list.txt");
    const QDateTime old = Backdate(showFile);
    QProcess montarra;
    Start(montarra, {QString::fromStdString(showFile)});
    const std::string frame = WaitForWindow(kShowFrame);
    ASSERT_FALSE(frame.empty()) << "no Montarra window";
    QThread::msleep(500);

    Press(frame, {"alt+f", "w"});
    const std::string wizard = WaitForWindow("^Target System$", 10000);
    ASSERT_FALSE(wizard.empty()) << "the wizard did not open";
    // For this PC, from the open show (checked), through every page to Save.
    Press(wizard, {"alt+n", "alt+n", "alt+n", "alt+n", "alt+n", "alt+s"});
    for (const char* answer : {"Escape", "alt+r"}) {
        SCOPED_TRACE(answer);
        const std::string saveAs = WaitForWindow("^Save As$", 10000);
        ASSERT_FALSE(saveAs.empty()) << "the wizard's Save did not ask for a name";
        Press(saveAs, {"Return"}); // the open show's own file, as proposed
        ASSERT_TRUE(WaitGone("^Save As$"));
        const std::string question = WaitForWindow(kQuestion, 10000);
        ASSERT_FALSE(question.empty()) << "replacing the show was not asked";
        Press(question, {answer});
        ASSERT_TRUE(WaitGone(kQuestion));
        if (std::string(answer) == "Escape") {
            EXPECT_FALSE(WrittenSince(showFile, old, 0)) << "Cancel wrote the file";
            const std::string savePage = WaitForWindow("^Save$", 5000);
            ASSERT_FALSE(savePage.empty()) << "Cancel left the Save page";
            Press(savePage, {"alt+s"});
        }
    }
    ASSERT_TRUE(WrittenSince(showFile, old)) << "Replace did not save";
    const std::string savePage = WaitForWindow("^Save$", 5000);
    ASSERT_FALSE(savePage.empty());
    Press(savePage, {"Return"}); // Finish
    const std::string start = WaitForWindow(kQuestion, 10000);
    ASSERT_FALSE(start.empty()) << "Finish did not offer to start the show";
    Press(start, {"n"});
    ASSERT_TRUE(WaitGone(kQuestion));
    Press(frame, {"alt+f", "x"});
    EXPECT_TRUE(montarra.waitForFinished(15000));
    EndProgram(montarra);

    testing_support::ScriptedMessages messages;
    show::CShowParam record;
    ASSERT_TRUE(record.ReadFile(showFile, messages));
    EXPECT_EQ(record.title, "Holiday 2026");
    EXPECT_EQ(record.cpr, "(c) Ana");
    EXPECT_EQ(record.bgsFile, "waves.mp3");
    EXPECT_EQ(record.infoAutoOpen, 1);
    EXPECT_EQ(record.imageInfoType, show::kSourceList);
    EXPECT_EQ(record.imageInfo, dir / "holiday/list.txt");
    EXPECT_EQ(record.timer, 3) << "the timer page started from the show";
    EXPECT_EQ(record.skin, 3) << "the design page started from the show";
    EXPECT_EQ(record.fullScreen, 0) << "the window page started from the show";
    EXPECT_FALSE(record.IsDamaged());
    EXPECT_EQ(testing_support::ReadWholeFile(dir / "holiday/list.txt"), listBefore);
}

// Cancel in either sheet after a change asks first: No keeps the sheet, Yes
// closes it and nothing is written.
TEST_F(MontarraRun, CancelAfterAnEditAsksAndNoKeepsTheSheet) {
    const std::string showFile = MakeListShow({"a.jpg", "b.jpg"}, {"a.jpg", "b.jpg"}, false);
    const std::string listBefore = testing_support::ReadWholeFile(dir / "holiday/list.txt");
    const std::string showBefore = testing_support::ReadWholeFile(showFile);
    QProcess montarra;
    Start(montarra, {QString::fromStdString(showFile)});
    const std::string frame = WaitForWindow(kShowFrame);
    ASSERT_FALSE(frame.empty()) << "no Montarra window";
    QThread::msleep(500);

    struct Sheet {
        const char* name;
        const char* key;
        const char* entry;
        const char* title;
        bool clickFirstRow; ///< the list takes the keys after a click on its first row
        QStringList edit;
    };
    const Sheet sheets[] = {
        {"editing sheet", "alt+e", "Down Return", "^list[.]txt - Edit Show$", true, {"Delete"}},
        {"settings sheet", "alt+v", "Return", "^Picture Show Settings$", false, {"Tab", "Down"}},
    };
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        Menu(frame, sheet.key, sheet.entry);
        const std::string window = WaitForWindow(sheet.title, 10000);
        ASSERT_FALSE(window.empty()) << "the sheet did not open";
        QThread::msleep(500);
        if (sheet.clickFirstRow) {
            const auto [x, y, w, h] = testing_support::GeometryOf(QString::fromStdString(window));
            // Below the tab and the list's label: the list's first row.
            Tool("xdotool", {"mousemove", "--sync", QString::number(x + 60),
                             QString::number(y + 72), "click", "1"});
        }
        Press(window, sheet.edit);
        Press(window, {"Escape"});
        std::string question = WaitForWindow(kQuestion, 10000);
        ASSERT_FALSE(question.empty()) << "Cancel after an edit did not ask";
        Press(question, {"n"});
        ASSERT_TRUE(WaitGone(kQuestion));
        EXPECT_FALSE(StaysAway(sheet.title, 1000)) << "No closed the sheet";
        Press(window, {"Escape"});
        question = WaitForWindow(kQuestion, 10000);
        ASSERT_FALSE(question.empty()) << "the second Cancel did not ask";
        Press(question, {"y"});
        EXPECT_TRUE(WaitGone(sheet.title)) << "Yes did not close the sheet";
        EXPECT_TRUE(StaysAway("^(Save As|Montarra)$")) << "Cancel went on";
    }
    EXPECT_EQ(testing_support::ReadWholeFile(dir / "holiday/list.txt"), listBefore);
    Press(frame, {"alt+f", "x"});
    EXPECT_TRUE(montarra.waitForFinished(15000)) << "closing asked about a show nobody changed";
    EndProgram(montarra);
    EXPECT_EQ(testing_support::ReadWholeFile(showFile), showBefore);
}

// A list whose entries were swapped in a text editor no longer fits its
// check line. Opening the show asks whether to accept the change; after Yes
// the list keeps the new order and plays without the damage message.
TEST_F(MontarraRun, ListChangedOutsideIsAcceptedAndThenPlays) {
    const std::string showFile = MakeListShow({"a.jpg", "b.jpg"}, {"b.jpg", "a.jpg"});
    {
        // Without the info window, which would take the Escape that ends the show.
        testing_support::ScriptedMessages quiet;
        show::CShowParam record;
        ASSERT_TRUE(record.ReadFile(showFile, quiet));
        record.infoAutoOpen = 0;
        ASSERT_TRUE(record.WriteFile(showFile));
    }
    const std::string listFile = dir / "holiday/list.txt";
    ASSERT_FALSE(ListIntact(listFile)) << "the fixture is not damaged";
    QProcess montarra;
    Start(montarra, {QString::fromStdString(showFile)});
    const std::string question = WaitForWindow(kQuestion, 30000);
    ASSERT_FALSE(question.empty()) << "opening the show did not ask about the list";
    Press(question, {"y"});
    ASSERT_TRUE(WaitGone(kQuestion));
    EXPECT_TRUE(ListIntact(listFile));
    EXPECT_EQ(testing_support::ReadWholeFile(listFile).find("b.jpg\r\na.jpg\r\n;[CRC]="), 0u)
        << "the order from the editor is kept";

    const std::string frame = WaitForWindow(kShowFrame);
    ASSERT_FALSE(frame.empty()) << "no Montarra window";
    QThread::msleep(500);
    Press(frame, {"F5"});
    const QStringList playing = WindowsOf(montarra, 2);
    ASSERT_GE(playing.size(), 2) << "F5 started no show";
    EXPECT_TRUE(StaysAway(kQuestion, 2000)) << "the show was called damaged";
    EXPECT_EQ(EndShowWindows(montarra, frame, playing), 1) << "Esc did not end the show";
    EndProgram(montarra);
}

// The scrambler from the menu, with a password and the sealed format chosen
// with the keyboard: every picture of the folder gets a sealed copy that opens
// only with that password.
TEST_F(MontarraRun, ScramblerMakesSealedCopiesChosenInItsDialog) {
    const std::string pictures = dir / "pictures";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(pictures)));
    for (const char* name : {"a.jpg", "b.jpg"}) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(QString::fromStdString(pictures + "/" + name), "JPEG"));
    }
    // Notes already read; the dialog opens on the folder used last time.
    dir.Write("config/Aldmark/Montarra.ini",
              "[SETTINGS]\nSCRAMBLE_ACTIVE=YES\nSCRAMBLE_FOLDER=" + pictures + "\n");

    QProcess montarra;
    montarra.setProcessEnvironment(Environment(true));
    montarra.start(kMontarra, {});
    ASSERT_TRUE(montarra.waitForStarted(10000));
    const std::string frame = WaitForWindow("^Untitled - Montarra$");
    ASSERT_FALSE(frame.empty()) << "no Montarra window";
    QThread::msleep(500);
    Press(frame, {"alt+s", "s"});

    const std::string dialog = WaitForWindow("^Scrambler$", 10000);
    ASSERT_FALSE(dialog.empty()) << "the scrambler did not open";
    // Folder, Browse, Scramble files, then the password check.
    Press(dialog, {"Tab", "Tab", "Tab", "space", "Tab"});
    Type("secret");
    Press(dialog, {"alt+e", "Return"});

    const std::string again = WaitForWindow("^Password$", 10000);
    ASSERT_FALSE(again.empty()) << "the password was not asked again";
    Tool("xdotool", {"windowfocus", "--sync", QString::fromStdString(again)});
    Type("secret");
    Press(again, {"Return"});

    // The count message comes after the key is derived and both files written.
    const std::string count = WaitForWindow("^Montarra$", 60000);
    ASSERT_FALSE(count.empty()) << "no message after the run";
    Press(count, {"Return"});

    for (const char* name : {"a.XGP", "b.XGP"}) {
        SCOPED_TRACE(name);
        picture::CScrambler reader;
        ASSERT_TRUE(reader.ReadProtected(pictures + "/" + name, "secret")) << reader.status();
        EXPECT_EQ(reader.header().format, 2);
        EXPECT_TRUE(reader.header().NeedsPassword());
        EXPECT_FALSE(reader.ReadProtected(pictures + "/" + name, "secreT"));
        EXPECT_EQ(reader.status(), picture::kStatusBadPassword);
    }

    Press(frame, {"alt+f", "x"});
    EXPECT_TRUE(montarra.waitForFinished(15000)) << "Exit did not close the program";
    if (montarra.state() != QProcess::NotRunning) {
        montarra.kill();
        montarra.waitForFinished(5000);
    }
}

// Help, the file dialog, the show and quitting from the keyboard, through the
// X server; the help stays usable while the file dialog waits, and leaves
// with the program.
TEST_F(MontarraRun, KeysReachHelpDialogsShowAndQuit) {
    const std::string showFile = MakeShow("Holiday");
    QProcess montarra;
    Start(montarra, {QString::fromStdString(showFile)});
    const std::string frame = WaitForWindow("^Holiday/show\\.ini - Montarra$");
    ASSERT_FALSE(frame.empty()) << "the title does not name the show's folder and file";
    QThread::msleep(500);

    Press(frame, {"F1"});
    std::string help = WaitForWindow("^Montarra Help$", 10000);
    ASSERT_FALSE(help.empty()) << "F1 did not open the help";
    Press(help, {"Escape"});
    EXPECT_TRUE(WaitGone("^Montarra Help$")) << "Esc did not close the help";

    // Help first, then Ctrl+O's modal file dialog: the help's Close button
    // still takes a click.
    Press(frame, {"F1"});
    help = WaitForWindow("^Montarra Help$", 10000);
    ASSERT_FALSE(help.empty());
    Press(frame, {"ctrl+o"});
    const QStringList withDialog = WindowsOf(montarra, 3);
    ASSERT_GE(withDialog.size(), 3) << "Ctrl+O opened no dialog";
    QThread::msleep(500);
    // Beside the dialog, which would cover the button otherwise.
    Tool("xdotool", {"windowmove", "--sync", QString::fromStdString(help), "640", "500"});
    QThread::msleep(300);
    const auto [hx, hy, hw, hh] = testing_support::GeometryOf(QString::fromStdString(help));
    Tool("xdotool", {"mousemove", "--sync", QString::number(hx + hw - 50),
                     QString::number(hy + hh - 25), "click", "1"});
    EXPECT_TRUE(WaitGone("^Montarra Help$")) << "the help was blocked by the dialog";
    QString dialog;
    for (const QString& id : withDialog)
        if (id.toStdString() != frame && id.toStdString() != help)
            dialog = id;
    ASSERT_FALSE(dialog.isEmpty());
    Press(dialog.toStdString(), {"Escape"});
    ASSERT_EQ(WindowsOf(montarra, 0).size(), 1) << "the file dialog did not close";

    // F5 plays the show in a window of its own; Esc ends it.
    Press(frame, {"F5"});
    const QStringList playing = WindowsOf(montarra, 2);
    ASSERT_GE(playing.size(), 2) << "F5 started no show";
    QThread::msleep(1000);
    ASSERT_EQ(EndShowWindows(montarra, frame, playing), 1) << "Esc did not end the show";

    // Ctrl+S writes the show where it is.
    const QDateTime old = Backdate(showFile);
    Press(frame, {"ctrl+s"});
    EXPECT_TRUE(WrittenSince(showFile, old)) << "Ctrl+S did not save";

    // Ctrl+Q ends the program with the help open.
    Press(frame, {"F1"});
    ASSERT_FALSE(WaitForWindow("^Montarra Help$", 10000).empty());
    Press(frame, {"ctrl+q"});
    EXPECT_TRUE(montarra.waitForFinished(15000)) << "Ctrl+Q left the program running";
    Finish(montarra);
    EXPECT_EQ(montarra.exitCode(), 0);
}

// Test play of a show whose first picture has a sound: the program loads its
// media library from beside itself only then, and the sound reaches the
// sound server.
TEST_F(MontarraRun, TestPlayLoadsTheMediaLibraryAndItsSoundIsHeard) {
    const std::string showFile = MakeShow();
    const QString folder = QString::fromStdString(dir / "show");
    ASSERT_EQ(testing_support::RunTool("sox", {"-n", "-r", "22050", "-c", "1", folder + "/tone.wav",
                                               "synth", "4", "sine", "440", "vol", "0.3"}),
              0);
    ASSERT_EQ(
        testing_support::RunTool(QStringLiteral(GLIMM_BIN_DIR "/montarra-cli"),
                                 {"list-write", "--yes", folder + "/list.txt",
                                  folder + "/a.jpg;[SOUND]=" + folder + "/tone.wav;[SOUNDTYPE]=A",
                                  folder + "/b.jpg"}),
        0);
    testing_support::ScriptedMessages messages;
    show::CShowParam record;
    ASSERT_TRUE(record.ReadFile(showFile, messages));
    record.imageInfoType = show::kSourceList;
    record.imageInfo = (folder + "/list.txt").toStdString();
    ASSERT_TRUE(record.WriteFile(showFile));

    QProcess montarra;
    const std::string frame = StartOnShow(montarra, showFile);
    ASSERT_FALSE(frame.empty()) << "no Montarra window";
    const QString maps = QStringLiteral("/proc/%1/maps").arg(montarra.processId());
    // The path of the media library mapped into Montarra, empty when none is.
    const auto mediaLibrary = [&maps]() -> std::string {
        QFile file(maps);
        if (!file.open(QIODevice::ReadOnly))
            return "(no maps)";
        for (const QString& line : QString::fromLocal8Bit(file.readAll()).split('\n'))
            if (line.endsWith(QStringLiteral("/libglimm-media.so")))
                return line.mid(line.indexOf('/')).toStdString();
        return {};
    };
    EXPECT_EQ(mediaLibrary(), "") << "the media library came before a sound";

    Press(frame, {"F5"});
    ASSERT_GE(WindowsOf(montarra, 2).size(), 2) << "F5 started no show";
    const QString pid = QString::number(montarra.processId());
    bool heard = false;
    QDeadlineTimer deadline(15000);
    while (!heard && !deadline.hasExpired()) {
        QString inputs;
        testing_support::RunTool("pactl", {"list", "sink-inputs"}, &inputs);
        heard = inputs.contains(QStringLiteral("application.process.id = \"%1\"").arg(pid));
        if (!heard)
            QThread::msleep(200);
    }
    EXPECT_TRUE(heard) << "no sound of Montarra's reached the sound server";
    EXPECT_EQ(mediaLibrary(), GLIMM_BIN_DIR "/libglimm-media.so");
    Finish(montarra);
}

// Files dragged from another program: a show file opens, a folder is shown
// in the tree and its thumbnails, other files are refused.
TEST_F(MontarraRun, DroppedShowOpensAndDroppedFolderIsShown) {
    const std::string showFile = MakeShow("Holiday");
    MakeShow("Garden");
    QProcess montarra;
    Start(montarra, {});
    const std::string frame = WaitForWindow("^Untitled - Montarra$");
    ASSERT_FALSE(frame.empty());
    QThread::msleep(500);
    const auto [x, y, w, h] = testing_support::GeometryOf(QString::fromStdString(frame));
    ASSERT_GT(x, 130) << "the frame must leave room for the drag source";

    EXPECT_FALSE(DragOnto(dir / "Holiday/a.jpg", x + w / 2, y + h / 2)) << "a picture was taken";
    // A drag that starts right after the last one may be read at its entry
    // with the files of the one before (a fresh X11 source answers late): it
    // is tried again after things settle.
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        QThread::msleep(1000);
        DragOnto(showFile, x + w / 2, y + h / 2);
        opened = !WaitForWindow("^Holiday/show\\.ini - Montarra$", 5000).empty();
    }
    EXPECT_TRUE(opened) << "the dropped show did not open";

    int grey = 0;
    for (int attempt = 0; attempt < 3 && grey <= 1000; ++attempt) {
        QThread::msleep(1000);
        EXPECT_TRUE(DragOnto(dir / "Garden", x + w / 2, y + h / 2));
        QThread::msleep(1500); // two thumbnails are made
        const QString shot = QString::fromStdString(dir / "drop.png");
        Tool("import", {"-window", "root", shot});
        const QImage image(shot);
        ASSERT_FALSE(image.isNull());
        // The thumbnail cells' grey in the show pane.
        grey = 0;
        for (int py = y + 60; py < y + h - 30; ++py)
            for (int px = x + w / 2; px < x + w - 20; ++px)
                if (image.pixel(px, py) == qRgb(196, 196, 196))
                    ++grey;
    }
    EXPECT_GT(grey, 1000) << "no thumbnails of the dropped folder";

    Press(frame, {"ctrl+q"});
    EXPECT_TRUE(montarra.waitForFinished(15000));
    Finish(montarra);
    EXPECT_EQ(ProfileValue("TREEPATH"), dir / "Garden") << "the dropped folder was not selected";
}

// Place and size come back; a place on a monitor that is gone is moved onto
// the screen there is.
TEST_F(MontarraRun, PlaceComesBackAndAGoneMonitorsPlaceIsMovedOnScreen) {
    dir.Write("config/Aldmark/Montarra.ini", "[SETTINGS]\nWNX=3000\nWNY=1800\nWNW=600\nWNH=400\n");
    QProcess montarra;
    Start(montarra, {});
    std::string frame = WaitForWindow("^Untitled - Montarra$");
    ASSERT_FALSE(frame.empty());
    QThread::msleep(500);
    auto box = testing_support::GeometryOf(QString::fromStdString(frame));
    EXPECT_EQ(box.width, 600);
    EXPECT_EQ(box.height, 400);
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    const QStringList screen =
        QString::fromStdString(Tool("xdotool", {"getdisplaygeometry"})).split(' ');
    ASSERT_EQ(screen.size(), 2);
    EXPECT_LE(box.x + box.width, screen[0].toInt()) << "opened off the screen";
    EXPECT_LE(box.y + box.height, screen[1].toInt()) << "opened off the screen";

    Tool("xdotool", {"windowsize", "--sync", QString::fromStdString(frame), "700", "500"});
    Tool("xdotool", {"windowmove", "--sync", QString::fromStdString(frame), "40", "30"});
    QThread::msleep(500);
    Press(frame, {"ctrl+q"});
    ASSERT_TRUE(montarra.waitForFinished(15000));
    EXPECT_EQ(ProfileValue("WNX"), "40");
    EXPECT_EQ(ProfileValue("WNY"), "30");
    EXPECT_EQ(ProfileValue("WNW"), "700");
    EXPECT_EQ(ProfileValue("WNH"), "500");

    QProcess again;
    Start(again, {});
    frame = WaitForWindow("^Untitled - Montarra$");
    ASSERT_FALSE(frame.empty());
    QThread::msleep(500);
    box = testing_support::GeometryOf(QString::fromStdString(frame));
    EXPECT_EQ(box.x, 40);
    EXPECT_EQ(box.y, 30);
    EXPECT_EQ(box.width, 700);
    EXPECT_EQ(box.height, 500);
    Press(frame, {"ctrl+q"});
    EXPECT_TRUE(again.waitForFinished(15000));
    Finish(again);
}

} // namespace
