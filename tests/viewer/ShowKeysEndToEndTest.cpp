// The show's keys through the X server into the real Glimmora, after the
// mouse has been on the volume controls: a slider or button that kept the
// keyboard focus would eat the arrow keys instead of stepping the show.

#include "player/core/WindowGeometry.h"
#include "show/CShowParam.h"
#include "tests/support/TempDir.h"
#include "tests/support/XWindows.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using testing_support::RunTool;

// Pictures of one plain colour each, so the screen tells which one is shown.
const QColor kColours[] = {QColor(200, 40, 30), QColor(30, 170, 60), QColor(40, 60, 200)};

class ShowKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "viewer_e2e_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }

    void SetUp() override {
        dir.MakeFolder("show");
        for (int i = 0; i < 3; ++i) {
            QImage picture(400, 300, QImage::Format_RGB32);
            picture.fill(kColours[i]);
            ASSERT_TRUE(picture.save(
                QString::fromStdString(dir / ("show/p" + std::to_string(i) + ".jpg")), "JPG", 95));
        }
        show::CShowParam record;
        record.SetDefaults();
        record.imageInfoType = 1;
        record.imageInfo = dir / "show";
        record.timer = 0; // steps only by hand
        record.fullScreen = 0;
        record.width = 720;
        record.height = 540;
        record.skin = 0;
        ASSERT_TRUE(record.WriteFile(dir / "show/show.ini"));
    }

    /// The picture shown in the middle of the picture area: 0 to 2, or -1.
    int ShownPicture() const {
        const QString shot = QString::fromStdString(dir / "shot.png");
        RunTool("import", {"-window", "root", shot});
        const QImage screen(shot);
        const auto area = layout.pictureArea;
        const QColor seen = screen.pixelColor(window.x + (area.left + area.right) / 2,
                                              window.y + (area.top + area.bottom) / 2);
        for (int i = 0; i < 3; ++i)
            if (std::abs(seen.red() - kColours[i].red()) < 24 &&
                std::abs(seen.green() - kColours[i].green()) < 24 &&
                std::abs(seen.blue() - kColours[i].blue()) < 24)
                return i;
        return -1;
    }
    int WaitForPicture(int expected) const {
        int shown = -1;
        for (int attempt = 0; attempt < 30 && shown != expected; ++attempt) {
            QThread::msleep(100);
            shown = ShownPicture();
        }
        return shown;
    }
    template <typename Box> void ClickMiddleOf(const Box& box) const {
        RunTool("xdotool", {"mousemove", QString::number(window.x + (box.left + box.right) / 2),
                            QString::number(window.y + (box.top + box.bottom) / 2), "click",
                            "1"});
        QThread::msleep(300);
    }

    testing_support::TempDir dir;
    testing_support::WindowBox window;
    player::SkinLayout layout;
};

TEST_F(ShowKeys, ArrowKeysStepTheShowWhateverTheMouseTouchedBefore) {
    QProcess glimmora;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir / "config"));
    environment.remove("QT_QPA_PLATFORM");
    glimmora.setProcessEnvironment(environment);
    glimmora.start(QStringLiteral(GLIMM_BIN_DIR "/Glimmora"),
                   {QString::fromStdString(dir / "show/show.ini")});
    ASSERT_TRUE(glimmora.waitForStarted(10000));
    QString shown;
    for (int attempt = 0; attempt < 100 && shown.isEmpty(); ++attempt) {
        shown = testing_support::LargestWindowOf(glimmora.processId());
        if (shown.isEmpty())
            QThread::msleep(100);
    }
    ASSERT_FALSE(shown.isEmpty()) << "no show window appeared";
    window = testing_support::GeometryOf(shown);
    layout = player::ComputeSkinLayout(player::Design::Anthracite, window.width, window.height);
    RunTool("xdotool", {"windowfocus", "--sync", shown});
    ASSERT_EQ(WaitForPicture(0), 0) << "the first picture is not on screen";

    struct Step {
        const char* touched; ///< what the mouse clicked before the key
        const char* key;
        int expected;
    };
    const Step steps[] = {
        {"nothing", "Right", 1},
        {"slider", "Left", 0},
        {"slider", "Prior", 1}, // Page Up
        {"speaker", "Right", 2},
        {"speaker", "Home", 0}, // the second click turns the sound back on
        {"slider", "End", 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.touched) + " then " + step.key);
        if (std::string(step.touched) == "slider")
            ClickMiddleOf(layout.slider);
        else if (std::string(step.touched) == "speaker")
            ClickMiddleOf(layout.speaker);
        RunTool("xdotool", {"key", step.key});
        EXPECT_EQ(WaitForPicture(step.expected), step.expected);
    }

    // Esc ends the show; the program stays with its toolbar, as without the mouse.
    RunTool("xdotool", {"key", "Escape"});
    bool closed = false;
    for (int attempt = 0; attempt < 50 && !closed; ++attempt) {
        QThread::msleep(100);
        closed = testing_support::LargestWindowOf(glimmora.processId()).isEmpty();
    }
    EXPECT_TRUE(closed) << "Esc did not end the show";
    glimmora.terminate();
    if (!glimmora.waitForFinished(10000)) {
        glimmora.kill();
        glimmora.waitForFinished(5000);
    }
}

} // namespace
