#include "show/CShowParam.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kMontarra = QStringLiteral(GLIMM_BIN_DIR "/Montarra");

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
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(20000);
        return process.readAllStandardOutput().trimmed().toStdString();
    }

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
    const QStringList geometry =
        QString::fromStdString(
            Tool("xdotool", {"getwindowgeometry", "--shell", QString::fromStdString(window)}))
            .split('\n');
    int x = 0, y = 0, w = 0, h = 0;
    for (const QString& line : geometry) {
        const auto value = line.section('=', 1).toInt();
        if (line.startsWith("X="))
            x = value;
        else if (line.startsWith("Y="))
            y = value;
        else if (line.startsWith("WIDTH="))
            w = value;
        else if (line.startsWith("HEIGHT="))
            h = value;
    }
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

} // namespace
