// A CD project made from this build, copied to another folder the way a
// burner copies it, then started from there the way a desktop starts a
// medium: through its autorun.sh, with an environment that points nowhere
// near the build. The show holds a metafile (drawn by the helper process)
// and a protected picture under the Print Screen guard, so the player needs
// everything it loads from beside itself.

#include "authoring/core/CdProject.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/TempDir.h"
#include "tests/support/XWindows.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace authoring;
using testing_support::LargestWindowOf;
using testing_support::RunTool;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

const QColor kSecretColour(224, 192, 32);

// Runs montarra-cli in `folder` with `input` on its standard input.
int Cli(const std::string& folder, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess cli;
    cli.setWorkingDirectory(QString::fromStdString(folder));
    cli.start(QStringLiteral(GLIMM_BIN_DIR "/montarra-cli"), arguments);
    if (!cli.waitForStarted(10000))
        return -1;
    cli.write(input);
    cli.closeWriteChannel();
    if (!cli.waitForFinished(15000)) {
        cli.kill();
        return -1;
    }
    return cli.exitCode();
}

// Where the saturated colours of the test pictures lie in a screenshot; the
// player's frame and background are grey.
struct Colours {
    int red = 0, green = 0, blue = 0, secret = 0;
    double redX = 0, greenX = 0, blueX = 0;
};

Colours Count(const QImage& image) {
    Colours c;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            const auto near = [&p](int r, int g, int b) {
                return std::abs(p.red() - r) < 40 && std::abs(p.green() - g) < 40 &&
                       std::abs(p.blue() - b) < 40;
            };
            if (near(255, 0, 0)) {
                ++c.red;
                c.redX += x;
            } else if (near(0, 255, 0)) {
                ++c.green;
                c.greenX += x;
            } else if (near(0, 0, 255)) {
                ++c.blue;
                c.blueX += x;
            } else if (near(kSecretColour.red(), kSecretColour.green(), kSecretColour.blue())) {
                ++c.secret;
            }
        }
    }
    c.redX /= std::max(c.red, 1);
    c.greenX /= std::max(c.green, 1);
    c.blueX /= std::max(c.blue, 1);
    return c;
}

// Screenshots of `window` until `seen` holds for one (about five seconds).
Colours WatchWindow(const QString& window, const std::string& shot,
                    const std::function<bool(const Colours&)>& seen) {
    Colours colours;
    for (int attempt = 0; attempt < 50; ++attempt) {
        QImage image;
        if (RunTool("import", {"-window", window, QString::fromStdString(shot)}) == 0 &&
            image.load(QString::fromStdString(shot))) {
            colours = Count(image);
            if (seen(colours))
                break;
        }
        QThread::msleep(100);
    }
    return colours;
}

// The visible windows of `pid` besides `show` that are large enough to say
// something (the program's main window is a thin bar behind the show).
QStringList OtherWindows(qint64 pid, const QString& show) {
    QString ids;
    RunTool("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid)}, &ids);
    QStringList others;
    for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
        QString geometry, name;
        RunTool("xdotool", {"getwindowgeometry", "--shell", id}, &geometry);
        RunTool("xdotool", {"getwindowname", id}, &name);
        const qsizetype at = geometry.indexOf("HEIGHT=");
        const int height = at < 0 ? 0 : geometry.mid(at + 7).section('\n', 0, 0).toInt();
        if (id != show && height > 40)
            others << name + " (" + QString::number(height) + " high)";
    }
    return others;
}

TEST(CdMedium, ProjectPlaysFromACopyOfTheMediumWithoutTheBuild) {
    testing_support::TestApp(true);
    TempDir dir;
    const std::string project = dir.MakeFolder("project");
    fs::copy_file(GLIMM_TEST_DATA_DIR "/pictures/drawing.wmf", project + "/a-drawing.wmf");
    QImage secret(400, 300, QImage::Format_RGB32);
    secret.fill(kSecretColour);
    ASSERT_TRUE(secret.save(QString::fromStdString(project + "/b-secret.jpg"), "JPG", 95));
    ASSERT_EQ(Cli(project, {"scramble", "--password-stdin", "b-secret.jpg"}, "secret\n"), 0);
    fs::remove(project + "/b-secret.jpg");
    ASSERT_TRUE(fs::exists(project + "/b-secret.XGP"));
    ASSERT_EQ(
        Cli(project, {"show-write", "show.ini", "IMAGEINFOTYPE=1", "IMAGEINFO=.", "TIMER=0",
                      "FULLSCREEN=0", "WIDTH=640", "HEIGHT=480", "BGCOLOR_R=24", "BGCOLOR_G=24",
                      "BGCOLOR_B=24", "SHOWERROR=1", "OPT1=1", "OPT2=secret"}),
        0);

    // What the wizard's CD save does once the show file is written.
    const PlayerSources players = FindPlayers(GLIMM_BIN_DIR);
    const CdProjectFiles files = WriteCdProject(project, project + "/show.ini", true, players);
    ASSERT_TRUE(files.autorunSh && files.nativePlayer && files.metafileHelper &&
                files.mediaLibrary && files.guardLibrary && files.helpFile)
        << CdProjectSummary(players, files);

    const std::string medium = dir / "medium";
    fs::copy(project, medium, fs::copy_options::recursive);

    QProcessEnvironment clean;
    clean.insert("DISPLAY", qEnvironmentVariable("DISPLAY"));
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        clean.insert("XDG_RUNTIME_DIR", qEnvironmentVariable("XDG_RUNTIME_DIR"));
    clean.insert("HOME", QString::fromStdString(dir.MakeFolder("home")));
    clean.insert("XDG_CONFIG_HOME", QString::fromStdString(dir / "home/.config"));
    clean.insert("PATH", "/usr/bin:/bin");
    QProcess player;
    player.setProcessEnvironment(clean);
    player.setWorkingDirectory("/");
    // The script ends in exec, so the player keeps the script's process id.
    player.start("/bin/sh", {QString::fromStdString(medium + "/autorun.sh")});
    ASSERT_TRUE(player.waitForStarted(10000));
    const qint64 pid = player.processId();
    struct Stop {
        QProcess& player;
        ~Stop() {
            player.terminate();
            if (!player.waitForFinished(10000))
                player.kill();
        }
    } stop{player};

    QString window;
    for (int attempt = 0; attempt < 100 && window.isEmpty(); ++attempt) {
        window = LargestWindowOf(pid);
        if (window.isEmpty())
            QThread::msleep(100);
    }
    ASSERT_FALSE(window.isEmpty()) << "no show window appeared";

    const std::string shot = dir / "shot.png";
    const Colours drawing = WatchWindow(window, shot, [](const Colours& c) {
        return c.red > 1000 && c.green > 200 && c.blue > 1000;
    });
    EXPECT_GT(drawing.red, 1000) << "the metafile is not drawn";
    EXPECT_GT(drawing.green, 200);
    EXPECT_GT(drawing.blue, 1000);
    EXPECT_LT(drawing.redX, drawing.greenX) << "red half left of the ellipse";
    EXPECT_LT(drawing.greenX, drawing.blueX) << "blue half right of it";
    EXPECT_TRUE(OtherWindows(pid, window).isEmpty())
        << "a message appeared: " << OtherWindows(pid, window).join(", ").toStdString();

    RunTool("xdotool", {"windowfocus", "--sync", window});
    RunTool("xdotool", {"key", "Right"});
    const Colours protectedPicture =
        WatchWindow(window, shot, [](const Colours& c) { return c.secret > 10000; });
    EXPECT_GT(protectedPicture.secret, 10000) << "the protected picture is not shown";
    EXPECT_TRUE(OtherWindows(pid, window).isEmpty())
        << "a message appeared: " << OtherWindows(pid, window).join(", ").toStdString();

    // The guard in force is the medium's, and nothing of the build is mapped.
    QFile maps(QString("/proc/%1/maps").arg(pid));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    EXPECT_TRUE(mapped.contains(QString::fromStdString(medium + "/libGlimm.so")));
    EXPECT_FALSE(mapped.contains(GLIMM_BIN_DIR));

    RunTool("xdotool", {"windowfocus", "--sync", window});
    RunTool("xdotool", {"key", "Escape"});
}

} // namespace
