// The volume controls on the real PulseAudio server: changes made with pactl
// move the thumb and swap the speaker buttons, and the slider's release writes
// the sink's volume.

#include "platform/mixer/PulseMixer.h"
#include "player/sound/CSpeakerSlider.h"
#include "player/sound/SpeakerButtons.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The sink these tests change; setting GLIMM_PULSE_SINK points a run at another one than
// test_null.
QString Sink() {
    const char* sink = std::getenv("GLIMM_PULSE_SINK");
    return QString::fromUtf8(sink != nullptr ? sink : "test_null");
}

// Returns only after pactl has ended or ten seconds have passed, so a change has normally been
// sent before the next line. Exit code and standard error are dropped; a failed command shows up
// in the waits that follow it.
QString Pactl(const QStringList& arguments) {
    QProcess pactl;
    pactl.start("pactl", arguments);
    pactl.waitForFinished(10000);
    return QString::fromUtf8(pactl.readAllStandardOutput());
}

class MixerEndToEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv, so they are static and outlive this
        // function.
        static int argc = 1;
        static char name[] = "mixer_e2e_tests";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr)
            new QApplication(argc, argv);
    }
    // Volume and mute are set before the controls are built, so a test does not inherit the state
    // its predecessor left on the server.
    void SetUp() override {
        Pactl({"set-sink-volume", Sink(), "50%"});
        Pactl({"set-sink-mute", Sink(), "0"});
        window.resize(300, 80);
        buttons = new sound::SpeakerButtons(&mixer, muted, soundOn, forward, &window);
        slider = new sound::CSpeakerSlider(QRect(10, 10, 120, 20), &window, &mixer);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The connection is made asynchronously, and qWaitFor runs the event loop that lets it
        // leave Pending.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return mixer.Result() != mixer::OpenResult::Pending; }, 10000));
        ASSERT_EQ(mixer.Result(), mixer::OpenResult::Ok);
        ASSERT_TRUE(QTest::qWaitFor([&] { return slider->sliderPosition() == 50; }, 10000));
    }

    // Members are destroyed in reverse order: window and the children it owns go before mixer,
    // whose address the controls were given.
    mixer::PulseMixer mixer;
    QWidget window;
    QPushButton* muted = new QPushButton(&window);
    QPushButton* soundOn = new QPushButton(&window);
    QPushButton* forward = new QPushButton(&window);
    sound::SpeakerButtons* buttons = nullptr;
    sound::CSpeakerSlider* slider = nullptr;
};

TEST_F(MixerEndToEndTest, VolumeChangedElsewhereMovesTheThumb) {
    // A raw value: pactl's "30%" is 19660, which truncates to 29 as the thumb rule says.
    Pactl({"set-sink-volume", Sink(), "19661"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return slider->sliderPosition() == 30; }, 10000))
        << slider->sliderPosition();
    EXPECT_TRUE(mixer.LineName().size() > 0);
}

TEST_F(MixerEndToEndTest, MuteElsewhereSwapsTheSpeakerButton) {
    ASSERT_TRUE(soundOn->isVisible());
    Pactl({"set-sink-mute", Sink(), "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return muted->isVisible(); }, 10000));
    EXPECT_FALSE(soundOn->isVisible());

    // And the button toggles it back on the server.
    muted->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return soundOn->isVisible(); }, 10000));
    EXPECT_TRUE(Pactl({"get-sink-mute", Sink()}).contains("no"));
}

TEST_F(MixerEndToEndTest, ReleaseAtTheLeftEdgeSetsTheVolumeToZero) {
    const QPointF middle(slider->width() / 2, slider->height() / 2);
    // Two pixels from the left edge must already count as 0, without the pointer reaching x = 0.
    const QPointF edge(2, slider->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, middle, slider->mapToGlobal(middle), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, edge, slider->mapToGlobal(edge), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &press);
    QApplication::sendEvent(slider, &release);

    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The leading space matters: " 50%" and " 100%" contain "0%" too, but not " 0%".
            return Pactl({"get-sink-volume", Sink()}).contains(" 0%");
        },
        10000))
        << Pactl({"get-sink-volume", Sink()}).toStdString();
    // The thumb must also rest at 0 once the server has the new volume.
    EXPECT_TRUE(QTest::qWaitFor([&] { return slider->sliderPosition() == 0; }, 10000));
}

} // namespace
