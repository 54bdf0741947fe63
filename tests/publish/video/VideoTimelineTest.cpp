// The timeline of a show's video, computed by the show engine on a virtual
// clock: each row is a small show and what it must come to.

#include "publish/video/core/VideoTimeline.h"
#include "kit/core/ShowPath.h"
#include "show/PlayList.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

struct Entry {
    Entry(const char* p, std::string s = {}, char c = 'A')
        : picture(p), sound(std::move(s)), soundClass(c) {}
    std::string picture;
    std::string sound; ///< empty for none
    char soundClass;
};

struct Case {
    const char* name;
    std::vector<Entry> entries;
    int timer = 2;
    int wrap = 0;
    std::string background;
    int bgsRepeat = 1;
    int bgsMute = 1;
    /// "entry:start-end" for each segment, then "| file:start-end@offset" per sound.
    std::string expected;
    std::int64_t durationMs = 0;
};

// Playing times by file name; videos are the ".avi" entries.
class TableFacts final : public publish::MediaFacts {
public:
    std::int64_t DurationMs(const std::string& path) override {
        const auto found = durations.find(kit::FileNameOf(path));
        return found == durations.end() ? -1 : found->second;
    }
    bool FrameSize(const std::string&, int& width, int& height) override {
        width = 320;
        height = 240;
        return true;
    }
    bool IsVideo(const std::string& path) override {
        return path.size() > 4 && path.substr(path.size() - 4) == ".avi";
    }
    std::map<std::string, std::int64_t> durations{
        {"tone2500.wav", 2500}, {"tone10000.wav", 10000}, {"bg4000.wav", 4000},
        {"clip1500.avi", 1500}, {"clip5000.avi", 5000},   {"tone1000.wav", 1000},
    };
};

std::string Describe(const publish::VideoTimeline& timeline) {
    std::ostringstream out;
    for (const auto& s : timeline.segments)
        out << kit::FileNameOf(s.path) << ":" << s.startMs << "-" << s.endMs << " ";
    out << "|";
    for (const auto& s : timeline.sounds)
        out << " " << kit::FileNameOf(s.file) << ":" << s.startMs << "-" << s.endMs << "@"
            << s.fileOffsetMs;
    return out.str();
}

class VideoTimelineTest : public ::testing::TestWithParam<Case> {};

TEST_P(VideoTimelineTest, RunsTheShowOnTheVirtualClock) {
    const Case& c = GetParam();
    testing_support::TempDir dir;
    testing_support::ScriptedMessages messages;
    show::PlayList list(&messages);
    for (const Entry& e : c.entries) {
        dir.Write(e.picture, "x");
        list.AddFile(dir / e.picture);
        if (!e.sound.empty()) {
            dir.Write(e.sound, "x");
            list.SetSound(dir / e.picture, e.sound, e.soundClass);
        }
    }
    list.SetListPath(dir / "show.lst");
    ASSERT_TRUE(list.SaveListFile());
    if (!c.background.empty())
        dir.Write(c.background, "x");

    show::CShowParam settings;
    settings.SetDefaults();
    settings.imageInfoType = 2;
    settings.imageInfo = dir / "show.lst";
    settings.timer = c.timer;
    settings.wrap = c.wrap;
    settings.bgsFile = c.background;
    settings.bgsRepeat = c.bgsRepeat;
    settings.bgsMute = c.bgsMute;
    TableFacts facts;
    publish::TimelineOptions options;
    options.secondsPerPicture = 4;
    // The background sound is named relative to the show's folder, which is
    // not the current directory.
    options.place = kit::ShowPlace(dir.path());
    const publish::VideoTimeline timeline =
        publish::ComputeTimeline(settings, facts, options, messages);

    EXPECT_EQ(Describe(timeline), c.expected);
    EXPECT_EQ(timeline.durationMs, c.durationMs);
    EXPECT_FALSE(timeline.passwordMissing);
}

const std::vector<Entry> kThree = {{"a.jpg"}, {"b.jpg"}, {"c.jpg"}};

INSTANTIATE_TEST_SUITE_P(
    Shows, VideoTimelineTest,
    ::testing::Values(
        Case{"TimerOn", kThree, 3, 0, "", 1, 1, "a.jpg:0-3000 b.jpg:3000-6000 c.jpg:6000-9000 |",
             9000},
        Case{"TimerOffTakesSecondsPerPicture", kThree, 0, 0, "", 1, 1,
             "a.jpg:0-4000 b.jpg:4000-8000 c.jpg:8000-12000 |", 12000},
        Case{"WrapPlaysTheListOnce", kThree, 2, 1, "", 1, 1,
             "a.jpg:0-2000 b.jpg:2000-4000 c.jpg:4000-6000 |", 6000},
        // The timer finds the sound still playing at 4 s and polls each
        // second: the next picture comes at the first poll after its end.
        Case{"ClassBHoldsUntilItsSoundEnds",
             {{"a.jpg"}, {"b.jpg", "tone2500.wav", 'B'}, {"c.jpg"}},
             2,
             0,
             "",
             1,
             1,
             "a.jpg:0-2000 b.jpg:2000-5000 c.jpg:5000-7000 | tone2500.wav:2000-4500@0",
             7000},
        // A sound that cannot play (a playlist saved as a sound, say) ends as
        // it starts: its class B picture goes on with the timer, and a
        // repeated background is not tried again.
        Case{"UnplayableClassBSoundDoesNotHold",
             {{"a.jpg"}, {"b.jpg", "playlist.wav", 'B'}, {"c.jpg"}},
             2,
             0,
             "playlist.mp2",
             1,
             1,
             "a.jpg:0-2000 b.jpg:2000-4000 c.jpg:4000-6000 |",
             6000},
        // A class A sound plays on into pictures without a sound of their own.
        Case{"ClassAPlaysOnIntoSilentPictures",
             {{"a.jpg", "tone10000.wav"}, {"b.jpg"}, {"c.jpg"}},
             2,
             0,
             "",
             1,
             1,
             "a.jpg:0-2000 b.jpg:2000-4000 c.jpg:4000-6000 | tone10000.wav:0-6000@0",
             6000},
        Case{"ClassAStopsForTheNextSound",
             {{"a.jpg", "tone10000.wav"}, {"b.jpg", "tone1000.wav"}, {"c.jpg"}},
             2,
             0,
             "",
             1,
             1,
             "a.jpg:0-2000 b.jpg:2000-4000 c.jpg:4000-6000 | tone10000.wav:0-2000@0 "
             "tone1000.wav:2000-3000@0",
             6000},
        Case{"BackgroundRepeats", kThree, 3, 0, "bg4000.wav", 1, 1,
             "a.jpg:0-3000 b.jpg:3000-6000 c.jpg:6000-9000 | bg4000.wav:0-4000@0 "
             "bg4000.wav:4000-8000@0 bg4000.wav:8000-9000@0",
             9000},
        Case{"BackgroundOnce", kThree, 3, 0, "bg4000.wav", 0, 1,
             "a.jpg:0-3000 b.jpg:3000-6000 c.jpg:6000-9000 | bg4000.wav:0-4000@0", 9000},
        // BGS_MUTE pauses the background for an image sound; it resumes where
        // it stopped with the next picture without one.
        Case{"BackgroundPausesForImageSound",
             {{"a.jpg"}, {"b.jpg", "tone1000.wav", 'B'}, {"c.jpg"}},
             2,
             0,
             "bg4000.wav",
             0,
             1,
             "a.jpg:0-2000 b.jpg:2000-4000 c.jpg:4000-6000 | bg4000.wav:0-2000@0 "
             "tone1000.wav:2000-3000@0 bg4000.wav:4000-6000@2000",
             6000},
        Case{"BackgroundUnderImageSound",
             {{"a.jpg"}, {"b.jpg", "tone1000.wav", 'B'}, {"c.jpg"}},
             2,
             0,
             "bg4000.wav",
             0,
             0,
             "a.jpg:0-2000 b.jpg:2000-4000 c.jpg:4000-6000 | bg4000.wav:0-4000@0 "
             "tone1000.wav:2000-3000@0",
             6000},
        // A short video waits for the timer; a long one plays whole and the
        // show moves on at the poll that finds it finished.
        Case{"ShortVideoInTheList",
             {{"a.jpg"}, {"clip1500.avi"}, {"c.jpg"}},
             2,
             0,
             "",
             1,
             1,
             "a.jpg:0-2000 clip1500.avi:2000-4000 c.jpg:4000-6000 | clip1500.avi:2000-3500@0",
             6000},
        Case{"LongVideoPlaysWhole",
             {{"a.jpg"}, {"clip5000.avi"}, {"c.jpg"}},
             2,
             0,
             "",
             1,
             1,
             "a.jpg:0-2000 clip5000.avi:2000-7000 c.jpg:7000-9000 | clip5000.avi:2000-7000@0",
             9000},
        Case{"VideoLast",
             {{"a.jpg"}, {"clip1500.avi"}},
             2,
             0,
             "",
             1,
             1,
             "a.jpg:0-2000 clip1500.avi:2000-4000 | clip1500.avi:2000-3500@0",
             4000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VideoTimelineTest, ProtectedPicturesWithoutPasswordAreFlagged) {
    testing_support::TempDir dir;
    dir.Write("p.xgp", "x");
    show::CShowParam settings;
    settings.SetDefaults();
    settings.imageInfoType = 0;
    settings.imageInfo = dir / "p.xgp";
    TableFacts facts;
    testing_support::ScriptedMessages messages;
    publish::TimelineOptions options;
    EXPECT_TRUE(publish::ComputeTimeline(settings, facts, options, messages).passwordMissing);
    options.password = "secret";
    const auto timeline = publish::ComputeTimeline(settings, facts, options, messages);
    EXPECT_FALSE(timeline.passwordMissing);
    EXPECT_EQ(timeline.password, "secret");
}

} // namespace
