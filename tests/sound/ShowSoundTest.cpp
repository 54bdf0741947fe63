/*
 * Drives the sound rules of a show with a fake media layer and a recording host, so that the order
 * of events is decided by the test. Showing a picture may open, pause, resume or close players;
 * the fake queues mode notices, the rules answer the end of a picture sound by posting a command,
 * and the advance is released when that command is handled. Most tests let the fixture run this
 * loop to its end, while some do the steps by hand to look in between. The last part checks which
 * sound file is paired with a picture by name.
 */
#include "player/sound/core/ShowSound.h"

#include "tests/sound/FakeSoundMedia.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FakeSoundMedia;
using testing_support::ScriptedMessages;
using testing_support::TempDir;

// Stands in for the show window. A posted end is only counted, not acted on, so a test can place
// other events between the post and its handling.
class RecordingHost final : public sound::ShowSoundHost {
public:
    void SetAdvanceAllowed(bool allowed) override { advanceAllowed = allowed; }
    void PostImageSoundEnded() override { ++postedEnds; }
    bool advanceAllowed = true;
    int postedEnds = 0;
};

class ShowSoundTest : public ::testing::Test {
protected:
    // The last argument is the text for a missing sound; its %s is replaced by the path of the
    // file.
    ShowSoundTest() : sound(media, host, messages, "missing:\"%s\"") {}

    std::string Picture(const std::string& name) { return dir.Write(name, "picture"); }
    std::string Sound(const std::string& name) { return dir.Write(name, "sound"); }

    // An empty name stays empty, meaning no background sound; joined to the folder it would become
    // a path.
    void Configure(const std::string& bgs, bool repeat, bool mute, bool showError = false) {
        sound.Configure({bgs.empty() ? "" : dir / bgs, repeat, mute, showError});
    }
    void Show(const std::string& picture, const show::PlayEntry* entry = nullptr) {
        sound.StartPictureSound(dir / picture, entry);
        RunEvents();
    }
    // The event loop: notices first, then the commands they posted.
    void RunEvents() {
        // Handling a command may queue new notices, so they are delivered again after each one.
        // The loop ends once the queue is empty and as many ends are handled as were posted.
        for (;;) {
            media.Deliver([this](const sound::ModeNotice& n) { sound.OnModeNotice(n); });
            if (host.postedEnds == handledEnds)
                break;
            ++handledEnds;
            sound.OnImageSoundEnded();
        }
    }
    // The file must be open at this moment: the fake queues a stop only for players with that
    // name, so a wrong name does nothing and raises no error.
    void End(const std::string& file, bool failed = false) {
        media.End(dir / file, failed);
        RunEvents();
    }

    TempDir dir;
    FakeSoundMedia media;
    RecordingHost host;
    ScriptedMessages messages;
    // Declared after the fakes because members are built in this order and its constructor takes
    // them; it is also destroyed before them.
    sound::ShowSound sound;
    // Only RunEvents() raises this. A test that calls OnImageSoundEnded() itself leaves it behind,
    // and a later Show() or End() there would handle the same end twice.
    int handledEnds = 0;
};

TEST_F(ShowSoundTest, ClassASoundContinuesOverSilentPictureAndStopsAtNextSound) {
    Picture("one.jpg");
    Picture("two.jpg");
    Picture("three.jpg");
    Sound("one.wav");
    Sound("three.mp3");
    Configure("", false, false);

    Show("one.jpg");
    EXPECT_TRUE(media.IsOpen(dir / "one.wav"));
    EXPECT_TRUE(host.advanceAllowed);

    // two.jpg has no sound of its own, so nothing replaces one.wav and it keeps its player.
    Show("two.jpg");
    EXPECT_TRUE(media.IsOpen(dir / "one.wav"));
    EXPECT_TRUE(sound.ImageSoundPlaying());

    Show("three.jpg");
    EXPECT_FALSE(media.IsOpen(dir / "one.wav"));
    EXPECT_TRUE(media.IsOpen(dir / "three.mp3"));
    EXPECT_TRUE(sound.ImageChannel().Playing());
}

TEST_F(ShowSoundTest, ClassBSoundHoldsTheAdvanceUntilItsEndIsHandled) {
    Picture("one.jpg");
    Sound("one_b.wav");
    Configure("", false, false);

    Show("one.jpg");
    EXPECT_EQ(sound.ImageSoundClass(), 'b');
    EXPECT_FALSE(host.advanceAllowed);

    // The end only posts the command; the advance is released by its handler.
    media.End(dir / "one_b.wav");
    // Delivered without RunEvents(), which would handle the posted command at once and hide the
    // state in between.
    media.Deliver([this](const sound::ModeNotice& n) { sound.OnModeNotice(n); });
    EXPECT_EQ(host.postedEnds, 1);
    EXPECT_FALSE(host.advanceAllowed);

    sound.OnImageSoundEnded();
    EXPECT_TRUE(host.advanceAllowed);
    EXPECT_FALSE(sound.ImageSoundPlaying());
    EXPECT_EQ(media.OpenCount(), 0u);
}

TEST_F(ShowSoundTest, FailedClassBSoundReleasesTheAdvance) {
    Picture("one.jpg");
    Sound("one_b.mid");
    Configure("", false, false);
    Show("one.jpg");
    ASSERT_FALSE(host.advanceAllowed);

    // A failure takes the same path as a normal end; otherwise a broken file would hold the show
    // on this picture for good.
    End("one_b.mid", /*failed=*/true);
    EXPECT_TRUE(host.advanceAllowed);
    EXPECT_FALSE(sound.ImageSoundPlaying());
}

TEST_F(ShowSoundTest, StaleEndCommandDoesNotStopANewerSound) {
    Picture("one.jpg");
    Picture("two.jpg");
    Sound("one.wav");
    Sound("two_b.wav");
    Configure("", false, false);
    Show("one.jpg");

    // one.wav ends, but before its posted command runs, picture two starts its sound.
    media.End(dir / "one.wav");
    media.Deliver([this](const sound::ModeNotice& n) { sound.OnModeNotice(n); });
    ASSERT_EQ(host.postedEnds, 1);
    sound.StartPictureSound(dir / "two.jpg", nullptr);
    media.Deliver([this](const sound::ModeNotice& n) { sound.OnModeNotice(n); });
    // The command belongs to one.wav but arrives when two_b.wav is the current sound. Acting on it
    // blindly would close the new player and release the advance too early.
    sound.OnImageSoundEnded();

    EXPECT_TRUE(media.IsOpen(dir / "two_b.wav"));
    EXPECT_FALSE(host.advanceAllowed);
}

TEST_F(ShowSoundTest, SamePictureTwiceRestartsItsSound) {
    Picture("one.jpg");
    Sound("one.wav");
    Configure("", false, false);
    Show("one.jpg");
    Show("one.jpg");

    // The file is opened twice yet one player remains, so the first was closed and not left
    // playing under the second.
    EXPECT_EQ(media.opened, (std::vector<std::string>{dir / "one.wav", dir / "one.wav"}));
    EXPECT_EQ(media.OpenCount(), 1u);
    EXPECT_TRUE(sound.ImageChannel().Playing());
}

TEST_F(ShowSoundTest, BackgroundWithMutePausesForImageSoundAndResumesAtNextSilentPicture) {
    for (const char* name : {"one.jpg", "two.jpg", "three.jpg", "four.jpg"})
        Picture(name);
    Sound("bg.mp3");
    Sound("two.wav");
    Configure("bg.mp3", false, true);

    Show("one.jpg");
    EXPECT_TRUE(sound.BackgroundChannel().Playing());
    EXPECT_FALSE(sound.BackgroundChannel().Paused());

    Show("two.jpg");
    EXPECT_TRUE(sound.BackgroundChannel().Paused());

    // The class-a sound still plays over a silent picture: the background waits.
    Show("three.jpg");
    EXPECT_TRUE(sound.BackgroundChannel().Paused());

    // The end of the picture sound alone does not bring the background back; that waits for the
    // next picture without a sound.
    End("two.wav");
    EXPECT_TRUE(sound.BackgroundChannel().Paused());
    Show("four.jpg");
    EXPECT_FALSE(sound.BackgroundChannel().Paused());
    EXPECT_TRUE(sound.BackgroundChannel().Playing());
    // The fake records no opening or starting here, only pause, resume and close. One pause in the
    // list shows that the silent third picture did not pause the background again.
    EXPECT_EQ(media.calls,
              (std::vector<std::string>{"pause " + dir / "bg.mp3", "close " + dir / "two.wav",
                                        "resume " + dir / "bg.mp3"}));
}

TEST_F(ShowSoundTest, BackgroundWithMuteWaitsForTheFirstSilentPicture) {
    Picture("one.jpg");
    Picture("two.jpg");
    Sound("one_b.wav");
    Sound("bg.wav");
    Configure("bg.wav", false, true);

    Show("one.jpg");
    // With mute set, the background is not opened and then paused: no player is assigned until a
    // silent picture comes.
    EXPECT_FALSE(sound.BackgroundChannel().Assigned());
    End("one_b.wav");
    Show("two.jpg");
    EXPECT_TRUE(sound.BackgroundChannel().Playing());
}

TEST_F(ShowSoundTest, BackgroundWithoutMutePlaysUnderImageSounds) {
    Picture("one.jpg");
    Sound("one.wav");
    Sound("bg.wav");
    Configure("bg.wav", false, false);

    Show("one.jpg");
    EXPECT_TRUE(sound.BackgroundChannel().Playing());
    EXPECT_FALSE(sound.BackgroundChannel().Paused());
    EXPECT_TRUE(sound.ImageChannel().Playing());
}

TEST_F(ShowSoundTest, BackgroundRepeatRestartsAndWithoutRepeatStaysSilent) {
    struct Case {
        bool repeat;
        bool failed;
        // Counts the openings in one round: the first start, plus one more when a normal end is
        // followed by a repeat.
        std::size_t opens;
        bool playingAfterEnd;
    };
    // A background that cannot be played is not retried: it would fail again at once.
    for (const Case c :
         {Case{true, false, 2, true}, Case{false, false, 1, false}, Case{true, true, 1, false}}) {
        SCOPED_TRACE(::testing::Message() << "repeat " << c.repeat << " failed " << c.failed);
        // The fixture serves all rounds, so the list is emptied to count each on its own. The
        // second round begins with the background of the first still playing, and its count of 1
        // shows that it is opened afresh after Configure().
        media.opened.clear();
        Picture("one.jpg");
        Picture("two.jpg");
        Sound("bg.wav");
        Configure("bg.wav", c.repeat, false);
        Show("one.jpg");
        End("bg.wav", c.failed);
        Show("two.jpg");

        EXPECT_EQ(media.opened.size(), c.opens);
        EXPECT_EQ(sound.BackgroundChannel().Playing(), c.playingAfterEnd);
        EXPECT_EQ(media.IsOpen(dir / "bg.wav"), c.playingAfterEnd);
    }
}

TEST_F(ShowSoundTest, ListedSoundPlaysWithItsClassAndBeatsThePairedName) {
    Picture("one.jpg");
    Sound("one.wav");
    Sound("Sounds/Listed.MP3");
    Configure("", false, false);
    show::PlayEntry entry;
    entry.picturePath = dir / "one.jpg";
    entry.soundFile = dir / "sounds/listed.mp3"; // written on Windows in another case
    // The class may be listed as a capital; it is reported in lower case and holds the advance
    // like a _b file name.
    entry.soundClass = 'B';

    Show("one.jpg", &entry);
    // The path reported is the one found on disk, with its own capitals, not the spelling in the
    // list.
    EXPECT_EQ(sound.ImageSoundFile(), dir / "Sounds/Listed.MP3");
    EXPECT_EQ(sound.ImageSoundClass(), 'b');
    EXPECT_FALSE(host.advanceAllowed);
}

TEST_F(ShowSoundTest, MissingListedSoundIsReportedOnlyWithShowErrorAndPairedNameStillPlays) {
    for (const bool showError : {true, false}) {
        SCOPED_TRACE(showError);
        // Messages of the first round would otherwise make the silent second round fail.
        messages.shown.clear();
        Picture("one.jpg");
        Sound("one_a.mid");
        Configure("", false, false, showError);
        show::PlayEntry entry;
        entry.soundFile = dir / "gone.wav";

        Show("one.jpg", &entry);
        if (showError)
            EXPECT_EQ(messages.Texts(),
                      (std::vector<std::string>{"missing:\"" + dir / "gone.wav" + "\""}));
        else
            EXPECT_TRUE(messages.shown.empty());
        // The message does not end the search: the sound paired by name is used in both rounds,
        // reported or not.
        EXPECT_EQ(sound.ImageSoundFile(), dir / "one_a.mid");
    }
}

TEST_F(ShowSoundTest, CloseSilencesEverything) {
    Picture("one.jpg");
    Sound("one_b.wav");
    Sound("bg.wav");
    Configure("bg.wav", true, false);
    Show("one.jpg");
    // Makes sure that both the picture sound and the background are open, so that the count of 0
    // below proves something.
    ASSERT_EQ(media.OpenCount(), 2u);

    sound.Close();
    EXPECT_EQ(media.OpenCount(), 0u);
    EXPECT_FALSE(sound.ImageSoundPlaying());
}

struct PairCase {
    const char* picture;
    std::vector<const char*> files;
    const char* expected; // empty: nothing found
    // Not compared when nothing is expected, so the value in those rows has no effect.
    char soundClass;
};

class FindPairedSoundTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(FindPairedSoundTest, TakesTheFirstEndingThatExists) {
    const PairCase& c = GetParam();
    TempDir dir;
    dir.Write(c.picture, "picture");
    for (const char* file : c.files)
        dir.Write(file, "sound");

    sound::PairedSound found;
    const bool ok = sound::ShowSound::FindPairedSound(dir / c.picture, found);
    // Compared as a string, since comparing the pointer with a literal would not test the text.
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(ok) << found.file;
        return;
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(found.file, dir / c.expected);
    EXPECT_EQ(found.soundClass, c.soundClass);
}

// Rows list several files to fix the order of the search. For the older endings class a goes
// before class b (A.mp3 beats A_b.wav), and .mid goes before .mp3. img_b.wav still beats img.ogg,
// because the newer formats are tried last. In dir.v2/noext the dot belongs to the folder: cutting
// the path there would wrongly find dir.wav. A picture without an ending, or with nothing before
// its dot, has no paired sound.
INSTANTIATE_TEST_SUITE_P(
    Endings, FindPairedSoundTest,
    ::testing::Values(PairCase{"A.JPG", {"A.wav", "A_b.wav"}, "A.wav", 'a'},
                      PairCase{"A.JPG", {"A_b.wav", "A.mp3"}, "A.mp3", 'a'},
                      PairCase{"img.jpg", {"img.mp3", "img.mid"}, "img.mid", 'a'},
                      PairCase{"img.jpg", {"img_b.wav", "img_a.mp2"}, "img_a.mp2", 'a'},
                      PairCase{"img.jpg", {"IMG_B.MP3"}, "IMG_B.MP3", 'b'},
                      PairCase{"img.jpg", {"img_b.mp2", "img_b.mp3"}, "img_b.mp2", 'b'},
                      PairCase{"img.jpg", {"img.aac", "img_c.wav"}, "", 'a'},
                      // Today's formats come after every Windows ending.
                      PairCase{"img.jpg", {"img.ogg", "img_c.wav"}, "img.ogg", 'a'},
                      PairCase{"img.jpg", {"img.ogg", "img_b.wav"}, "img_b.wav", 'b'},
                      PairCase{"img.jpg", {"img.m4a", "img.flac"}, "img.flac", 'a'},
                      PairCase{"IMG_0001.HEIC", {"img_0001.opus"}, "img_0001.opus", 'a'},
                      PairCase{"img.avif", {"img_b.m4a", "img_a.flac"}, "img_a.flac", 'a'},
                      PairCase{"img.jpg", {"img_b.m4a"}, "img_b.m4a", 'b'},
                      PairCase{"noext", {"noext.wav"}, "", 'a'},
                      PairCase{"dir.v2/noext", {"dir.v2/noext.wav", "dir.wav"}, "", 'a'},
                      PairCase{".wav", {"_b.wav"}, "", 'a'},
                      PairCase{"sub/Pic.Gif", {"sub/pic_A.wav"}, "sub/pic_A.wav", 'a'}));

} // namespace
