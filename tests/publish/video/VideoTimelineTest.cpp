// The timeline of a show's video, computed by the show engine on a virtual
// clock: each row is a small show and what it must come to.

#include "publish/video/core/VideoTimeline.h"
#include "kit/core/ShowPath.h"
#include "show/PlayList.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

namespace {

// One line of the show's list. The constructor is not explicit, so a row in the table can be just
// {"a.jpg"}, which means no sound and class A.
struct Entry {
    Entry(const char* p, std::string s = {}, char c = 'A')
        : picture(p), sound(std::move(s)), soundClass(c) {}
    std::string picture;
    std::string sound; ///< empty for none
    // Has no effect without a sound, because the test hands the class over only together with one.
    char soundClass;
};

// The table below fills this by position, so the order of the members is part of every row; a
// member inserted in the middle would shift the values after it.
struct Case {
    // Becomes part of the test's name, so it must be unique and hold only characters that
    // GoogleTest accepts there.
    const char* name;
    std::vector<Entry> entries;
    // Seconds per picture; 0 turns the timer off, and the option secondsPerPicture applies
    // instead.
    int timer = 2;
    int wrap = 0;
    std::string background;
    // With 1 the background starts again whenever it ends: 4000 ms of music under a 9000 ms show
    // gives 0-4000, 4000-8000 and a last piece cut off at 9000.
    int bgsRepeat = 1;
    int bgsMute = 1;
    /// "entry:start-end" for each segment, then "| file:start-end@offset" per sound.
    std::string expected;
    // Equals the end of the last segment in each row, since a sound still playing is cut there.
    std::int64_t durationMs = 0;
};

// Playing times by file name; videos are the ".avi" entries.
class TableFacts final : public publish::MediaFacts {
public:
    // Looks up the bare file name, so the temporary folder does not matter. The files on disk hold
    // only "x", which makes this table the sole source of playing times; -1 stands for a file
    // without one.
    std::int64_t DurationMs(const std::string& path) override {
        const auto found = durations.find(kit::FileNameOf(path));
        return found == durations.end() ? -1 : found->second;
    }
    bool FrameSize(const std::string&, int& width, int& height) override {
        width = 320;
        height = 240;
        return true;
    }
    // The length check comes first because a shorter path would make the start of substr wrap
    // around. The ending is compared with case.
    bool IsVideo(const std::string& path) override {
        return path.size() > 4 && path.substr(path.size() - 4) == ".avi";
    }
    std::map<std::string, std::int64_t> durations{
        {"tone2500.wav", 2500}, {"tone10000.wav", 10000}, {"bg4000.wav", 4000},
        {"clip1500.avi", 1500}, {"clip5000.avi", 5000},   {"tone1000.wav", 1000},
    };
};

// Writes a timeline in the notation of Case::expected. Each segment is followed by a space and
// each sound preceded by one, so a silent show ends in "|" with nothing after it.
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

// The list of `entries` saved in a fresh folder, with the settings `set`
// makes, run through as a video from that folder.
publish::VideoTimeline TimelineOf(const std::vector<Entry>& entries, const std::string& background,
                                  const std::function<void(show::CShowParam&)>& set,
                                  const publish::TimelineOptions& options) {
    testing_support::TempDir dir;
    testing_support::ScriptedMessages messages;
    show::PlayList list(&messages);
    for (const Entry& e : entries) {
        dir.Write(e.picture, "x");
        list.AddFile(dir / e.picture);
        if (!e.sound.empty()) {
            dir.Write(e.sound, "x");
            list.SetSound(dir / e.picture, e.sound, e.soundClass);
        }
    }
    list.SetListPath(dir / "show.lst");
    EXPECT_TRUE(list.SaveListFile());
    if (!background.empty())
        dir.Write(background, "x");

    show::CShowParam settings;
    settings.SetDefaults();
    settings.imageInfoType = 2;
    settings.imageInfo = dir / "show.lst";
    set(settings);
    TableFacts facts;
    // Names are relative to the show's folder, which is not the current directory.
    publish::TimelineOptions placed = options;
    placed.place = kit::ShowPlace(dir.path());
    return publish::ComputeTimeline(settings, facts, placed, messages);
}

class VideoTimelineTest : public ::testing::TestWithParam<Case> {};

TEST_P(VideoTimelineTest, RunsTheShowOnTheVirtualClock) {
    const Case& c = GetParam();
    publish::TimelineOptions options;
    options.secondsPerPicture = 4;
    const publish::VideoTimeline timeline = TimelineOf(
        c.entries, c.background,
        [&](show::CShowParam& settings) {
            settings.timer = c.timer;
            settings.wrap = c.wrap;
            settings.bgsFile = c.background;
            settings.bgsRepeat = c.bgsRepeat;
            settings.bgsMute = c.bgsMute;
        },
        options);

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
    // The file holds a single byte that says nothing about protection, so the picture can only be
    // recognised by its name.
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
    // Same settings, with only the password added. It cannot be checked against this file's
    // content; a given password clears the flag and is handed on in the timeline.
    const auto timeline = publish::ComputeTimeline(settings, facts, options, messages);
    EXPECT_FALSE(timeline.passwordMissing);
    EXPECT_EQ(timeline.password, "secret");
}

} // namespace

// Transitions on the virtual clock: the step's transition comes first and the
// picture's interval runs from its end, as in the player; videos cut.
struct TransitionCase {
    const char* name;
    std::vector<Entry> entries;
    int transition;
    int transTime;
    int motion;
    /// "entry:start-end~kind/ms" for each segment, then "| file:start-end" per sound.
    std::string expected;
    std::int64_t durationMs;
};

class VideoTimelineTransitionTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(VideoTimelineTransitionTest, CountsTransitionsAsThePlayerDoes) {
    const TransitionCase& c = GetParam();
    const publish::VideoTimeline timeline = TimelineOf(
        c.entries, {},
        [&](show::CShowParam& settings) {
            settings.timer = 2;
            settings.wrap = 0;
            settings.transition = c.transition;
            settings.transTime = c.transTime;
            settings.motion = c.motion;
        },
        publish::TimelineOptions{});

    std::ostringstream out;
    for (const auto& s : timeline.segments) {
        out << kit::FileNameOf(s.path) << ":" << s.startMs << "-" << s.endMs;
        if (s.transitionMs > 0)
            out << "~" << s.transition << "/" << s.transitionMs;
        out << " ";
        EXPECT_EQ(s.motion, s.video ? 0 : c.motion) << s.path;
        EXPECT_EQ(s.motionMs, 2000) << "the interval, as the engine moves the picture";
    }
    out << "|";
    for (const auto& s : timeline.sounds)
        out << " " << kit::FileNameOf(s.file) << ":" << s.startMs << "-" << s.endMs;
    EXPECT_EQ(out.str(), c.expected);
    EXPECT_EQ(timeline.durationMs, c.durationMs);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, VideoTimelineTransitionTest,
    ::testing::Values(
        TransitionCase{"CutAsBefore", kThree, 0, 1000, 0,
                       "a.jpg:0-2000 b.jpg:2000-4000 c.jpg:4000-6000 |", 6000},
        TransitionCase{"CrossFadeAddsItsTimeToEachStep", kThree, 1, 500, 1,
                       "a.jpg:0-2000 b.jpg:2000-4500~1/500 c.jpg:4500-7000~1/500 |", 7000},
        TransitionCase{"OutOfRangeTimeIsTheDefault", kThree, 8, 9000, 0,
                       "a.jpg:0-2000 b.jpg:2000-5000~8/1000 c.jpg:5000-8000~8/1000 |", 8000},
        TransitionCase{"OnePerPictureByPosition", kThree, 12, 300, 2,
                       "a.jpg:0-2000 b.jpg:2000-4300~5/300 c.jpg:4300-6600~9/300 |", 6600},
        TransitionCase{"VideosComeAndGoWithACut",
                       {{"a.jpg"}, {"clip1500.avi"}, {"c.jpg"}},
                       1,
                       500,
                       0,
                       "a.jpg:0-2000 clip1500.avi:2000-4000 c.jpg:4000-6000 | "
                       "clip1500.avi:2000-3500",
                       6000},
        // The hold of a class B sound starts with the interval, after the transition.
        TransitionCase{"ClassBHoldsAfterTheTransition",
                       {{"a.jpg"}, {"b.jpg", "tone2500.wav", 'B'}, {"c.jpg"}},
                       1,
                       1000,
                       0,
                       "a.jpg:0-2000 b.jpg:2000-5000~1/1000 c.jpg:5000-8000~1/1000 | "
                       "tone2500.wav:2000-4500",
                       8000}),
    [](const auto& info) { return std::string(info.param.name); });
