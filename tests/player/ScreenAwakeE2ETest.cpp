// The screen kept awake by the real programs on the test X server: Glimmora
// holds it through a timed show that ends by itself and gives it back; with
// no session bus at all it stays quiet; and where no screen-saver service
// answers, the X server's own screen saver is suspended for the show.
// These are the few tests that wait through real intervals.

#include "platform/screensaver/ScreenSaverInhibitor.h"
#include "show/CShowParam.h"
#include "tests/platform/PrivateSessionBus.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/TempDir.h"

#include <QDBusConnection>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

using Calls = std::vector<std::string>;

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::TestApp(true);
        dir.MakeFolder("show");
        for (int i = 1; i <= 2; ++i) {
            QImage picture(320, 200, QImage::Format_RGB32);
            picture.fill(QColor(60 * i, 120, 90));
            ASSERT_TRUE(picture.save(
                QString::fromStdString(dir / ("show/p" + std::to_string(i) + ".jpg")), "JPG"));
        }
        show::CShowParam record;
        record.SetDefaults();
        record.imageInfoType = 1;
        record.imageInfo = dir / "show";
        record.timer = 1;
        record.autoExit = 1;
        ASSERT_TRUE(record.WriteFile(dir / "show/show.ini"));
    }

    /// Runs Glimmora on the show with `bus` as its session bus (none: no bus);
    /// returns what it wrote on standard error.
    std::string RunGlimmora(const QString& bus) {
        QProcess glimmora;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(dir / "config"));
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("DBUS_SESSION_BUS_ADDRESS");
        if (!bus.isEmpty())
            environment.insert("DBUS_SESSION_BUS_ADDRESS", bus);
        glimmora.setProcessEnvironment(environment);
        glimmora.start(QStringLiteral(GLIMM_BIN_DIR "/Glimmora"),
                       {QString::fromStdString(dir / "show/show.ini")});
        EXPECT_TRUE(glimmora.waitForStarted(10000));
        const bool ended = glimmora.waitForFinished(60000);
        EXPECT_TRUE(ended) << "the show did not end by itself";
        if (!ended) {
            glimmora.kill();
            glimmora.waitForFinished(5000);
        }
        EXPECT_EQ(glimmora.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(glimmora.exitCode(), 0);
        return glimmora.readAllStandardError().toStdString();
    }

    testing_support::TempDir dir;
};

TEST_F(ProgramRun, GlimmoraHoldsTheScreenForItsShow) {
    testing_support::PrivateSessionBus bus;
    ASSERT_FALSE(bus.Address().isEmpty());
    ASSERT_TRUE(bus.StartScreenSaver());
    RunGlimmora(bus.Address());
    EXPECT_EQ(bus.ScreenSaverCalls(),
              (Calls{"Inhibit Glimmora \"Playing a picture show\" -> 7", "UnInhibit 7"}));
}

TEST_F(ProgramRun, WithoutASessionBusNothingIsPrinted) {
    const std::string errors = RunGlimmora({});
    for (const char* word : {"bus", "Bus", "DBus", "D-Bus", "ScreenSaver"})
        EXPECT_EQ(errors.find(word), std::string::npos) << errors;
}

/// The X server's screen-saver state as another client sees it.
class XScreenSaver {
public:
    XScreenSaver() : display_(XOpenDisplay(nullptr)) {}
    ~XScreenSaver() {
        if (display_) {
            XSetScreenSaver(display_, saved_.timeout, saved_.interval, saved_.blanking,
                            saved_.exposures);
            XForceScreenSaver(display_, ScreenSaverReset);
            XCloseDisplay(display_);
        }
    }
    bool Open() const { return display_ != nullptr; }
    /// Blanks after one idle second.
    void StartAfterOneSecond() {
        XGetScreenSaver(display_, &saved_.timeout, &saved_.interval, &saved_.blanking,
                        &saved_.exposures);
        XSetScreenSaver(display_, 1, 0, DefaultBlanking, DefaultExposures);
        XForceScreenSaver(display_, ScreenSaverReset);
        XSync(display_, False);
    }
    bool On() {
        XScreenSaverInfo* info = XScreenSaverAllocInfo();
        XScreenSaverQueryInfo(display_, DefaultRootWindow(display_), info);
        const bool on = info->state == ScreenSaverOn;
        XFree(info);
        return on;
    }

private:
    Display* display_;
    struct {
        int timeout = 0;
        int interval = 0;
        int blanking = 0;
        int exposures = 0;
    } saved_;
};

TEST(X11Fallback, WithoutAServiceTheXScreenSaverWaits) {
    testing_support::TestApp(true);
    testing_support::PrivateSessionBus bus; // a bus, but no screen-saver service on it
    ASSERT_FALSE(bus.Address().isEmpty());
    XScreenSaver saver;
    ASSERT_TRUE(saver.Open());
    {
        const QDBusConnection connection =
            QDBusConnection::connectToBus(bus.Address(), QStringLiteral("x11-fallback"));
        platform::ScreenSaverInhibitor inhibitor(connection, QStringLiteral("Glimmora"),
                                                 QStringLiteral("Playing a picture show"));
        inhibitor.Hold();
        ASSERT_TRUE(testing_support::WaitUntil([&] { return inhibitor.Active(); }, 10000));
        saver.StartAfterOneSecond();
        testing_support::WaitUntil([] { return false; }, 2500);
        EXPECT_FALSE(saver.On()) << "suspended while held";
        inhibitor.Release();
        EXPECT_TRUE(testing_support::WaitUntil([&] { return saver.On(); }, 6000))
            << "back to normal once released";
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("x11-fallback"));
}

} // namespace
