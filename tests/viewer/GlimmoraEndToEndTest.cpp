/*
 * Starts the built programs as child processes and judges them from outside, by what they record,
 * print, show on screen and return as exit code. The GlimmoraRun fixture uses a recording host and
 * compares the lines it leaves in a file. One test drives the real program through the X server
 * with a key press, and the last ones start it with the display variables removed. Runs keep their
 * configuration in a temporary folder, away from the user's. GLIMM_BIN_DIR has to come from the
 * build as a string literal, since it is joined to the program names.
 */
#include "kit/core/Version.h"
#include "show/CShowParam.h"
#include "tests/support/TempDir.h"
#include "tests/support/XWindows.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Runs the program under the test X server in `folder` and returns the lines
// its show runner recorded. Every case ends by itself through an exit rule.
class GlimmoraRun : public ::testing::Test {
protected:
    // A QCoreApplication is enough here, because the windows belong to the child processes.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "viewer_e2e_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }

    std::vector<std::string> Run(const std::string& folder, const QStringList& arguments) {
        QProcess process;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("GLIMMORA_RECORD", QString::fromStdString(dir_ / "record.txt"));
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir_ / "config"));
        // The child inherits this process's environment, and an offscreen setting in it would keep
        // the program off the X server.
        environment.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(folder));
        process.start(QStringLiteral(GLIMM_BIN_DIR "/glimmora_recording_host"), arguments);
        // The checks here are EXPECT, since ASSERT cannot be used in a function that returns a
        // value. The code therefore runs on after a failure and has to end a hanging child itself.
        EXPECT_TRUE(process.waitForStarted(10000));
        const bool finished = process.waitForFinished(30000);
        EXPECT_TRUE(finished) << "the program did not end by itself";
        if (!finished) {
            process.kill();
            process.waitForFinished(5000);
        }
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        std::vector<std::string> lines;
        // A missing file gives an empty list, which then fails the caller's comparison. The file
        // is not cleared beforehand, so a test that calls Run repeatedly must remove it between
        // runs.
        std::ifstream in(dir_ / "record.txt");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::string WriteShow(const std::string& relative) {
        // Takes what precedes the last slash, so "show/show.ini" creates "show". The argument must
        // therefore contain a slash.
        dir_.MakeFolder(relative.substr(0, relative.rfind('/')));
        show::CShowParam record;
        record.SetDefaults();
        // The 9 returns as the last field of the recorded line, which shows that the file was
        // really read; the picture run, which has no show file, records 60 there.
        record.timer = 9;
        // The exit rule for these runs, whose arguments contain no switch that ends the program.
        record.autoClose = 1;
        EXPECT_TRUE(record.WriteFile(dir_ / relative));
        return dir_ / relative;
    }

    testing_support::TempDir dir_;
};

TEST_F(GlimmoraRun, SlideShowSwitchShowsThePictureAndExits) {
    dir_.Write("pics/picture.jpg", "x");
    // The argument is relative to the working folder, yet the record must hold the full path and
    // the folder it lies in.
    const auto lines = Run(dir_ / "pics", {"/SlideShow", "picture.jpg"});
    EXPECT_EQ(lines, std::vector<std::string>{"0|" + (dir_ / "pics/picture.jpg") + "|" +
                                              (dir_ / "pics") + "|1|60"});
}

TEST_F(GlimmoraRun, ShowIniInTheCurrentFolderPlays) {
    WriteShow("show/show.ini");
    const auto lines = Run(dir_ / "show", {});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "1|" + (dir_ / "show") + "|" + (dir_ / "show") + "|0|9");
}

TEST_F(GlimmoraRun, IniInsideTheNameOpensAsShowFile) {
    const std::string shows = WriteShow("shows/show.ini");
    // Renaming keeps the valid contents that WriteShow produced and changes just the name, so .ini
    // now stands in the middle of it.
    std::rename(shows.c_str(), (dir_ / "shows/x.ini.bak").c_str());
    const auto lines = Run(dir_.path(), {"shows/x.ini.bak"});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "1|" + (dir_ / "shows") + "|" + (dir_ / "shows") + "|0|9");
}

// Qt's own switch names belong to the player's command line: "-display"
// counts as "play", and the show file after each of them is still opened.
TEST_F(GlimmoraRun, QtSwitchNamesReachThePlayer) {
    WriteShow("shows/x.ini");
    for (const char* qtSwitch : {"-display", "-platform", "-geometry", "-style", "-reverse"}) {
        // Without this, a run that recorded nothing would pass on the line left by the run before
        // it.
        std::remove((dir_ / "record.txt").c_str());
        const auto lines = Run(dir_ / "shows", {qtSwitch, "x.ini"});
        EXPECT_EQ(lines, std::vector<std::string>{"1|" + (dir_ / "shows") + "|" + (dir_ / "shows") +
                                                  "|0|9"})
            << qtSwitch;
    }
}

} // namespace

namespace {

using testing_support::RunTool;

// The real program with the real show window: the picture shows, Esc closes the
// player, and the program ends because the command line asked for a slide show.
TEST(GlimmoraProgram, SlideShowOfAPictureEndsWithEscape) {
    testing_support::TempDir dir;
    // The real show window has to load this file, so it is a proper picture and not the single
    // letter that suffices for the recording host.
    ASSERT_EQ(RunTool("convert", {"-size", "400x300", "xc:#3060c0",
                                  QString::fromStdString(dir / "picture.jpg")}),
              0);
    QProcess glimmora;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir / "config"));
    environment.remove("QT_QPA_PLATFORM");
    glimmora.setProcessEnvironment(environment);
    glimmora.setWorkingDirectory(QString::fromStdString(dir.path()));
    glimmora.start(QStringLiteral(GLIMM_BIN_DIR "/Glimmora"), {"/SlideShow", "picture.jpg"});
    ASSERT_TRUE(glimmora.waitForStarted(10000));

    // The show window is the program's largest visible window (the main
    // window is a small toolbar behind it).
    QString shown;
    // Looks up to 100 times with a pause of 100 ms, so it allows at least ten seconds, plus the
    // time the lookups take.
    for (int attempt = 0; attempt < 100 && shown.isEmpty(); ++attempt) {
        shown = testing_support::LargestWindowOf(glimmora.processId());
        if (shown.isEmpty())
            QThread::msleep(100);
    }
    ASSERT_FALSE(shown.isEmpty()) << "no show window appeared";

    // The key press goes to whichever window has the focus, so --sync makes xdotool wait until the
    // focus has arrived.
    RunTool("xdotool", {"windowfocus", "--sync", shown});
    RunTool("xdotool", {"key", "Escape"});
    ASSERT_TRUE(glimmora.waitForFinished(15000)) << "the program did not end after Esc";
    EXPECT_EQ(glimmora.exitCode(), 0);
}

} // namespace

namespace {

// The defaults describe a failed run, so a result returned early cannot pass the checks for a
// normal exit.
struct ProgramOutput {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    std::string out;
    std::string err;
};

// The real program in an environment without any display.
ProgramOutput RunWithoutDisplay(const QStringList& arguments) {
    testing_support::TempDir dir;
    QProcess glimmora;
    auto environment = QProcessEnvironment::systemEnvironment();
    // Qt also consults the session type and QT_QPA_PLATFORM when it picks a platform; an inherited
    // "offscreen" would let the program start with no display at all.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "QT_QPA_PLATFORM"})
        environment.remove(name);
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir / "config"));
    glimmora.setProcessEnvironment(environment);
    glimmora.setWorkingDirectory(QString::fromStdString(dir.path()));
    glimmora.start(QStringLiteral(GLIMM_BIN_DIR "/Glimmora"), arguments);
    ProgramOutput result;
    // Also false when the program could not be started. A child still running is killed and waited
    // for, so that the QProcess is not destroyed while it runs.
    if (!glimmora.waitForFinished(15000)) {
        glimmora.kill();
        glimmora.waitForFinished(5000);
        return result;
    }
    result.status = glimmora.exitStatus();
    result.code = glimmora.exitCode();
    result.out = glimmora.readAllStandardOutput().toStdString();
    result.err = glimmora.readAllStandardError().toStdString();
    return result;
}

TEST(GlimmoraProgram, HelpAndVersionNeedNoDisplay) {
    const auto help = RunWithoutDisplay({"--help"});
    EXPECT_EQ(help.status, QProcess::NormalExit);
    EXPECT_EQ(help.code, 0);
    // Searching backwards from position 0 can match only there, so this tests that the output
    // begins with the text.
    EXPECT_EQ(help.out.rfind("usage: Glimmora", 0), 0u) << help.out << help.err;
    EXPECT_NE(help.out.find("/autoexit"), std::string::npos);

    // The request must be recognised behind another switch too, not just as the first word.
    const auto version = RunWithoutDisplay({"/show", "--version"});
    EXPECT_EQ(version.status, QProcess::NormalExit);
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out,
              std::string("Glimmora ") + kit::kVersionText + "\n" + kit::kLicenceNotice + "\n");
}

TEST(GlimmoraProgram, WithoutADisplayEndsWithOneClearLine) {
    // The last case names a display as an argument, which must not count as having one.
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"/SlideShow", "picture.jpg"}, QStringList{"-display", ":0"}}) {
        const auto run = RunWithoutDisplay(arguments);
        // A normal exit with code 1 tells the program's own check apart from Qt's abort when it
        // finds no usable platform, which ends the process by a signal.
        EXPECT_EQ(run.status, QProcess::NormalExit) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "Glimmora: cannot start without a display (DISPLAY is not set)\n");
    }
}

} // namespace
