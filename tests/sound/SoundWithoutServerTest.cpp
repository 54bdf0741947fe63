// The show sound and the volume controls when no sound server is running: the
// sounds still play (silently) and end, the slider stays without effect and
// the speaker button shows sound on. The server is hidden from this process
// before anything can connect to it.

#include "platform/mixer/PulseMixer.h"
#include "player/sound/CSpeakerSlider.h"
#include "player/sound/ShowSoundPlayer.h"
#include "player/sound/SpeakerButtons.h"

#include "tests/sound/SoundFixtures.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The one instance is a namespace-scope constant, so its constructor sets the variables during
// static initialisation, ahead of the tests. Both calls overwrite inherited values; otherwise a
// server of the user's session would still be found.
struct HideSoundServer {
    HideSoundServer() {
        // The process id keeps simultaneous runs from sharing a folder. The folder is created
        // without the socket that PULSE_SERVER names.
        const std::string empty = (std::filesystem::temp_directory_path() /
                                   ("glimm-no-server-" + std::to_string(::getpid())))
                                      .string();
        std::filesystem::create_directories(empty);
        ::setenv("XDG_RUNTIME_DIR", empty.c_str(), 1);
        ::setenv("PULSE_SERVER", ("unix:" + empty + "/native").c_str(), 1);
    }
} const kHidden;

class WithoutServerTest : public ::testing::Test {
protected:
    // QApplication keeps references to argc and argv for its whole life, so they are static rather
    // than locals of this function.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "sound_no_server_tests";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr)
            new QApplication(argc, argv);
    }
    testing_support::TempDir dir;
};

TEST_F(WithoutServerTest, ClassBSoundStillRunsAndEnds) {
    testing_support::ScriptedMessages messages;
    sound::ShowSoundPlayer player(messages, kit::Program::Montarra);
    player.Configure(show::CShowParam(), kit::ShowPlace());
    // Queued, so the handler runs from the event loop after the emitting call has returned, and
    // the player is not re-entered in the middle of its signal. The wait below keeps that loop
    // running.
    QObject::connect(
        &player, &sound::ShowSoundPlayer::imageSoundEnded, &player,
        [&] { player.OnImageSoundEnded(); }, Qt::QueuedConnection);
    const std::string picture = dir.Write("pic.jpg", "picture");
    // The player is handed just the picture's path, so it has to find this sound by name:
    // pic_b.wav beside pic.jpg.
    ASSERT_TRUE(testing_support::MakeSound(dir / "pic_b.wav", 1));

    player.StartPictureSound(picture, nullptr);
    // Proves that the sound holds the show back; without this check the wait below could succeed
    // at once. Its 20 seconds are a ceiling, not a delay.
    ASSERT_FALSE(player.AdvanceAllowed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.AdvanceAllowed(); }, 20000));
    EXPECT_FALSE(player.Rules().ImageSoundPlaying());
}

TEST_F(WithoutServerTest, VolumeControlsTakeTheNoMixerPath) {
    // Declared before the objects that are given its address, so it is destroyed after them.
    mixer::PulseMixer mixer;
    QWidget window;
    window.resize(300, 80);
    auto* muted = new QPushButton(&window);
    auto* soundOn = new QPushButton(&window);
    sound::SpeakerButtons buttons(&mixer, muted, soundOn, nullptr);
    auto* slider = new sound::CSpeakerSlider(QRect(10, 10, 100, 20), &window, &mixer);
    QSignalSpy opened(&mixer, &mixer::MixerService::opened);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    slider->repaint();

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mixer.Result() != mixer::OpenResult::Pending; }, 10000));
    EXPECT_EQ(mixer.Result(), mixer::OpenResult::NoDevice);
    QTest::qWait(0); // let the answer reach both links
    EXPECT_TRUE(slider->isVisible());
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_FALSE(slider->Link().HasControl());
    // With no control over the volume, a click must not swap the two buttons.
    soundOn->click();
    EXPECT_TRUE(soundOn->isVisible());
    EXPECT_FALSE(muted->isVisible());
}

} // namespace
