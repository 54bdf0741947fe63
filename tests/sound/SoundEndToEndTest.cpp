// The show sound on the real media layer and sound server: every format is
// heard on the null sink as a picture sound and as the background sound, a class-b sound holds the
// advance for its length, and a file that cannot be played ends instead of holding the show.

#include "platform/sound/DeferredSoundMedia.h"
#include "player/sound/ShowSoundPlayer.h"

#include "tests/sound/SoundFixtures.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using testing_support::MakeSound;
using testing_support::RunCommand;
using testing_support::ScriptedMessages;
using testing_support::TempDir;

// The sink has to exist on the server already. The name is used for the pactl commands and, with
// .monitor added, as the source to record from.
std::string Sink() {
    const char* sink = std::getenv("GLIMM_PULSE_SINK");
    return sink != nullptr ? sink : "test_null";
}

class SoundEndToEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "sound_e2e_tests";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr)
            new QApplication(argc, argv);
    }
    void SetUp() override {
        show::CShowParam settings;
        settings.bgsFile.clear();
        player.Configure(settings, kit::ShowPlace());
        // The window's side: the posted command comes back through the event loop.
        QObject::connect(
            &player, &sound::ShowSoundPlayer::imageSoundEnded, &player,
            [this] { player.OnImageSoundEnded(); }, Qt::QueuedConnection);
    }

    // Waits for the sink to report at least one playing stream.
    static bool StreamOnSink() {
        // A failing pactl also gives an empty string, so it counts as "not yet" and is asked again
        // until the ten seconds are over. The list covers the whole server, so other programs must
        // not be playing.
        return QTest::qWaitFor([] { return !RunCommand("pactl list short sink-inputs").empty(); },
                               10000);
    }

    TempDir dir;
    ScriptedMessages messages;
    // Comes after messages, which it is built with, so the messages outlive the player.
    sound::ShowSoundPlayer player{messages, kit::Program::Glimmora};
};

// Records the null sink while `play` starts a sound; the level of what was
// heard once `done` holds (or after its bound).
class FormatTest : public SoundEndToEndTest, public ::testing::WithParamInterface<const char*> {
protected:
    double HeardLevel(const std::function<void()>& play, const std::function<bool()>& done) {
        RunCommand("pactl set-sink-volume " + Sink() + " 100%");
        RunCommand("pactl set-sink-mute " + Sink() + " 0");
        QProcess recorder;
        recorder.start("parecord", {"-d", QString::fromStdString(Sink() + ".monitor"),
                                    "--file-format=wav", QString::fromStdString(dir / "rec.wav")});
        if (!recorder.waitForStarted(5000) ||
            !QTest::qWaitFor([] { return !RunCommand("pactl list short source-outputs").empty(); },
                             10000))
            return -1;
        play();
        EXPECT_TRUE(StreamOnSink());
        EXPECT_TRUE(QTest::qWaitFor(done, 20000)) << "the sound did not end";
        recorder.terminate();
        if (!recorder.waitForFinished(5000))
            return -1;
        return testing_support::RmsAmplitude(dir / "rec.wav");
    }
};

TEST_P(FormatTest, IsHeardOnTheSink) {
    const std::string ending = GetParam();
    const std::string picture = dir.Write("pic.jpg", "picture");
    ASSERT_TRUE(MakeSound(dir / ("pic" + ending), 2));
    QSignalSpy ended(&player, &sound::ShowSoundPlayer::imageSoundEnded);
    const double rms = HeardLevel([&] { player.StartPictureSound(picture, nullptr); },
                                  [&] { return ended.count() > 0; });
    EXPECT_FALSE(player.Rules().ImageChannel().Failed());
    EXPECT_GT(rms, 0.005) << "silent recording for " << ending;
}

// The show's background sound in the same format, on a picture of its own
// without a sound: heard for its length, then ended without a failure.
TEST_P(FormatTest, BackgroundIsHeardOnTheSink) {
    const std::string ending = GetParam();
    const std::string picture = dir.Write("quiet.jpg", "picture");
    ASSERT_TRUE(MakeSound(dir / ("background" + ending), 2));
    show::CShowParam settings;
    settings.bgsFile = dir / ("background" + ending);
    settings.bgsRepeat = 0;
    player.Configure(settings, kit::ShowPlace());
    QElapsedTimer clock;
    const double rms = HeardLevel(
        [&] {
            clock.start();
            player.StartPictureSound(picture, nullptr);
        },
        // Played through: a background that fails to open stops at once.
        [&] { return clock.elapsed() > 2500; });
    EXPECT_FALSE(player.Rules().BackgroundChannel().Failed());
    EXPECT_GT(rms, 0.005) << "silent background for " << ending;
}

INSTANTIATE_TEST_SUITE_P(Sounds, FormatTest,
                         ::testing::Values(".wav", ".mid", ".mp2", ".mp3", ".ogg", ".opus", ".flac",
                                           ".m4a"),
                         [](const auto& info) { return std::string(info.param + 1); });

TEST_F(SoundEndToEndTest, ClassBSoundHoldsTheAdvanceForItsLength) {
    const std::string picture = dir.Write("slide.jpg", "picture");
    ASSERT_TRUE(MakeSound(dir / "slide_b.wav", 2));
    QSignalSpy advance(&player, &sound::ShowSoundPlayer::advanceAllowedChanged);

    QElapsedTimer clock;
    clock.start();
    player.StartPictureSound(picture, nullptr);
    // No event loop has run yet, so the one signal must have been sent from within
    // StartPictureSound. A late hold would let the show move on first.
    ASSERT_EQ(advance.count(), 1);
    EXPECT_FALSE(advance.at(0).at(0).toBool());
    EXPECT_FALSE(player.AdvanceAllowed());

    ASSERT_TRUE(QTest::qWaitFor([&] { return player.AdvanceAllowed(); }, 20000));
    // The tone lasts 2000 ms; 100 ms are allowed for an end that is reported slightly early.
    EXPECT_GE(clock.elapsed(), 1900);
    EXPECT_FALSE(player.Rules().ImageSoundPlaying());
    EXPECT_EQ(player.Media().OpenCount(), 0u);
}

TEST_F(SoundEndToEndTest, UnplayableClassBSoundReleasesTheAdvance) {
    for (const char* name : {"broken_b.mp3", "broken_b.mid"}) {
        SCOPED_TRACE(name);
        const std::string picture = dir.Write("broken.jpg", "picture");
        dir.Write(name, "this is not a sound file at all, not even a little");
        player.StartPictureSound(picture, nullptr);
        // The player cannot tell at the start that the file is broken, so the advance is held
        // first and released once the failure comes through the event loop.
        ASSERT_FALSE(player.AdvanceAllowed());
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.AdvanceAllowed(); }, 20000));
        EXPECT_TRUE(player.Rules().ImageChannel().Failed());
        // Both rounds use broken.jpg, so a file left from the first round would compete with the
        // second one for the same picture.
        std::remove((dir / name).c_str());
    }
}

TEST_F(SoundEndToEndTest, RepeatingBackgroundStartsAgainAfterItsEnd) {
    const std::string picture = dir.Write("quiet.jpg", "picture");
    ASSERT_TRUE(MakeSound(dir / "bg.wav", 1));
    show::CShowParam settings;
    // Named as a show names it, relative to its folder (not the current directory).
    settings.bgsFile = "BG.WAV";
    settings.bgsRepeat = 1;
    player.Configure(settings, kit::ShowPlace(dir.path()));
    player.StartPictureSound(picture, nullptr);
    const sound::MediaHandle first = player.Rules().BackgroundChannel().Handle();
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto& bg = player.Rules().BackgroundChannel();
            return bg.Handle() != first && bg.Playing();
        },
        20000));
}

} // namespace
