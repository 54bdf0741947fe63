// The same event and clock sequences through the desktop player's engine and
// the web page's engine (publish/web/show.js under Node): both must put the
// same entries on screen in the same order at the same times (transitions
// included) and end the same way.

#include "picture/core/FitRect.h"
#include "player/core/ShowEngine.h"
#include "player/sound/core/ShowSound.h"
#include "tests/player/EngineFakes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace player_test;

// Each case is read twice: RunDesktop turns it into settings and a list file, and JsonCase writes
// the same fields for the page's engine. A new field has to go into both, or the two engines run
// different shows.
struct Case {
    const char* name;
    int timer;
    bool wrap;
    bool autoExit;
    bool infoAutoOpen;
    bool infoStop;
    /// One letter per entry: p picture, a / b picture with a class A / B
    /// sound, v video.
    const char* entries;
    /// start, next, previous, first, last, stop, toggleInfo, videoEnded,
    /// soundEnded (the picture sound playing ends), "wait N" (milliseconds).
    std::vector<std::string> steps;
    /// TRANSITION and TRANSTIME.
    int transition = 0;
    // Cases that stop after their steps get the defaults here, 0 and 1000.
    int transTime = 1000;
};

// The order matters: RunWeb sends the cases in this order, and line i of its answer is compared
// with case i.
const std::vector<Case> kCases = {
    {"timer", 2, false, false, false, false, "pppp", {"start", "wait 7000"}},
    {"timer with wrap", 1, true, false, false, false, "ppp", {"start", "wait 5000"}},
    {"auto exit", 1, false, true, false, false, "ppp", {"start", "wait 5000", "next"}},
    {"keys by hand",
     0,
     false,
     false,
     false,
     false,
     "ppppp",
     {"start", "next", "next", "previous", "last", "previous", "first", "wait 9000"}},
    {"keys with wrap",
     0,
     true,
     false,
     false,
     false,
     "ppp",
     {"start", "previous", "previous", "next", "next", "next"}},
    {"backward timer",
     1,
     false,
     false,
     false,
     false,
     "pppp",
     {"start", "last", "previous", "wait 2500"}},
    {"stop and resume",
     1,
     false,
     false,
     false,
     false,
     "pppp",
     {"start", "stop", "wait 4000", "next", "wait 1000"}},
    {"class B holds",
     1,
     false,
     false,
     false,
     false,
     "pbpp",
     {"start", "wait 1000", "wait 6000", "soundEnded", "wait 1000", "wait 1000"}},
    {"class A does not hold", 1, false, false, false, false, "papp", {"start", "wait 4000"}},
    {"two class B sounds in a row",
     1,
     false,
     false,
     false,
     false,
     "bbpp",
     {"start", "wait 3000", "soundEnded", "wait 1000", "wait 3000", "soundEnded", "wait 1000"}},
    {"class B after an ended class A",
     1,
     false,
     false,
     false,
     false,
     "abpp",
     {"start", "soundEnded", "wait 1000", "wait 3000", "soundEnded", "wait 1000"}},
    {"class B sound into a silent picture",
     1,
     false,
     false,
     false,
     false,
     "bppp",
     {"start", "next", "wait 3000", "soundEnded", "wait 1000"}},
    {"info stops the timer",
     1,
     false,
     false,
     false,
     true,
     "ppp",
     {"start", "toggleInfo", "wait 4000", "toggleInfo", "wait 1000"}},
    {"info opened at start holds",
     2,
     false,
     false,
     true,
     true,
     "ppp",
     {"start", "wait 5000", "toggleInfo", "wait 1000"}},
    {"video holds",
     1,
     false,
     false,
     false,
     false,
     "pvpp",
     {"start", "wait 1000", "wait 5000", "videoEnded", "wait 1000"}},
    {"video left by key",
     1,
     false,
     false,
     false,
     false,
     "pvpp",
     {"start", "next", "next", "wait 1000"}},
    // Transitions: the interval runs from each one's end; keys finish them.
    {"cross-fades by the timer",
     1,
     false,
     false,
     false,
     false,
     "pppp",
     {"start", "wait 6000"},
     1,
     500},
    {"one per picture with wrap",
     2,
     true,
     false,
     false,
     false,
     "ppp",
     {"start", "wait 9000"},
     12,
     700},
    {"keys during transitions",
     1,
     false,
     false,
     false,
     false,
     "ppppp",
     {"start", "next", "wait 200", "next", "wait 100", "previous", "last", "wait 3000"},
     7,
     1000},
    {"class B holds after the transition",
     1,
     false,
     false,
     false,
     false,
     "pbpp",
     {"start", "wait 3000", "soundEnded", "wait 1000", "wait 2000"},
     2,
     400},
    {"videos cut",
     1,
     false,
     false,
     false,
     false,
     "pvpp",
     {"start", "wait 2000", "videoEnded", "wait 3000"},
     1,
     600},
    {"auto exit after the last transition",
     1,
     false,
     true,
     false,
     false,
     "ppp",
     {"start", "wait 5000"},
     11,
     500},
    {"out-of-range time is the default",
     1,
     false,
     false,
     false,
     false,
     "ppp",
     {"start", "wait 5000"},
     4,
     9000},
};

// Sound media that report playing after the call, as the real layer does,
// and never end by themselves: the test ends sounds.
class SilentMedia final : public sound::SoundMedia {
public:
    // The path is ignored and no file is opened. Handles count up from 1, so a new sound never
    // shares a handle with an earlier one and 0 is never given out.
    sound::MediaHandle Open(const std::string&) override { return ++last; }
    // The notice is queued, not delivered, so the sound rules hear of it after their own call has
    // returned; drain in RunDesktop hands it on.
    void Play(sound::MediaHandle h) override { notices.push_back({h, sound::kModePlay, false}); }
    void Pause(sound::MediaHandle h) override { notices.push_back({h, sound::kModePause, false}); }
    void Resume(sound::MediaHandle h) override { notices.push_back({h, sound::kModePlay, false}); }
    // Notices already queued for the handle stay queued, so the sound rules may still get one for
    // a sound they have closed.
    void Close(sound::MediaHandle) override {}
    sound::MediaHandle last = 0;
    std::deque<sound::ModeNotice> notices;
};

// Carries the sound rules' decisions back to the engine: whether the show may advance goes
// straight through, while the end of a picture's sound is kept as a flag for drain.
class SoundHost final : public sound::ShowSoundHost {
public:
    void SetAdvanceAllowed(bool allowed) override {
        // ShowSound needs its host before the engine exists, so the pointer starts as null and a
        // call in that time is dropped.
        if (engine)
            engine->SetAdvanceAllowed(allowed);
    }
    // Only noted here, so that OnImageSoundEnded runs later from drain and not inside the call
    // that reported the end, as with a posted message.
    void PostImageSoundEnded() override { ended = true; }
    player::ShowEngine* engine = nullptr;
    bool ended = false;
};

// The engine's picture sound on the real sound rules, as the player wires it.
class SoundAdapter final : public player::PictureSound {
public:
    SoundAdapter(sound::ShowSound& sound, const player::ShowEngine& engine)
        : sound_(sound), engine_(engine) {}
    void Reset() override {}
    // This is also the test's record of what came on screen: index and time are stored before the
    // sound rules run, whether or not the entry has a sound.
    void StartFor(int index, const std::string& path) override {
        shown.push_back(index);
        shownAt.push_back(now ? *now : 0);
        show::PlayEntry entry;
        // The engine counts entries from 1 and EntryAt from 0, so entry 3 is read with 2. If there
        // is no such entry, the sound rules get null, not an empty entry.
        const bool listed = engine_.List().EntryAt(index - 1, entry);
        sound_.StartPictureSound(path, listed ? &entry : nullptr);
    }
    void StopAll() override { sound_.StopImageSound(); }
    std::vector<int> shown;
    std::vector<long> shownAt;
    // Borrowed from the ClockTimer, so that recorded times and timer times come from one clock.
    // Left null, entries are recorded at 0.
    const long* now = nullptr;

private:
    sound::ShowSound& sound_;
    const player::ShowEngine& engine_;
};

// A timer of the window system: fires every `ms` until killed or set anew.
class ClockTimer final : public player::AdvanceTimer {
public:
    // Keeps the next due time with the period. Setting a running id replaces both, so its wait
    // starts again: at 1200 with 1000 ms it is next due at 2200.
    int SetTimer(int id, int ms) override {
        due[id] = {now + ms, ms};
        return id;
    }
    void KillTimer(int id) override { due.erase(id); }
    std::map<int, std::pair<long, int>> due;
    long now = 0;
};

// Plays one case on the desktop engine with fake time and returns one line of text, such as "1@0
// 2@1000|playing": each entry as its index and the millisecond it was shown, then how the show
// stands. The page's line must have the same form.
std::string RunDesktop(const Case& c, const testing_support::TempDir& dir) {
    std::string list;
    std::vector<std::string> lines;
    int number = 0;
    for (const char* e = c.entries; *e; ++e) {
        ++number;
        // The picture or clip named here is never created, since the loader is a fake. Sound files
        // are really written below.
        std::string line = dir / ("pic" + std::to_string(number) + (*e == 'v' ? ".avi" : ".jpg"));
        if (*e == 'a' || *e == 'b') {
            const std::string sound = "sound" + std::to_string(number) + ".wav";
            dir.Write(sound, "RIFF");
            // A "b" as second entry adds ";[SOUND]=sound2.wav;[SOUNDTYPE]=B" to its path.
            line += std::string(";[SOUND]=") + sound + ";[SOUNDTYPE]=" + (*e == 'a' ? "A" : "B");
        }
        lines.push_back(line);
        list += line + "\r\n";
    }
    // The check line is computed from the entry lines without their line ends and closes the list,
    // so it has to come after the loop.
    list += show::PlayList::ComputeCheckLine(lines) + "\r\n";
    const std::string listPath = dir.Write("list.txt", list);

    show::CShowParam settings;
    settings.SetDefaults();
    settings.imageInfo = listPath;
    settings.imageInfoType = 2;
    settings.timer = c.timer;
    settings.wrap = c.wrap;
    settings.autoExit = c.autoExit;
    settings.infoAutoOpen = c.infoAutoOpen;
    settings.infoTextStopTimer = c.infoStop;
    settings.bgsFile.clear();
    settings.transition = c.transition;
    settings.transTime = c.transTime;

    ClockTimer timer;
    FakeClock clock;
    FakeLoader loader;
    RecordingHost host;
    RecordingInfo info;
    FakeGuard guard;
    SilentMedia media;
    SoundHost soundHost;
    sound::ShowSound sound(media, soundHost, host.messages, "%s");
    player::ShowEngine engine;
    SoundAdapter adapter(sound, engine);
    adapter.now = &timer.now;
    clock.now = 0;
    // Closes the circle between sound and engine. It is done before the engine gets its settings
    // or its parts, so no word on advancing is lost once the show starts.
    soundHost.engine = &engine;
    engine.ApplySettings(settings);
    engine.AssemblePlayList(host.messages);
    engine.Attach({&timer, &clock, &loader, &host, &adapter, &info, &guard});
    engine.WindowStart();

    bool ended = false;
    // Delivers what the last call left queued: first media notices, then host commands, then the
    // end of a picture's sound. A notice caused by one of the later two stages waits for the next
    // drain.
    const auto drain = [&] {
        while (!media.notices.empty()) {
            const sound::ModeNotice notice = media.notices.front();
            // Copied and removed before the call, as the handler may queue more; the loop takes
            // those in the same drain.
            media.notices.pop_front();
            sound.OnModeNotice(notice);
        }
        while (!host.queue.empty()) {
            const int id = host.queue.front();
            host.queue.pop_front();
            // The command that closes the show. Commands queued behind it are still taken out but
            // no longer reach the engine.
            if (id == player::cmd::kOk)
                ended = true;
            else if (!ended)
                engine.OnCommand(id);
        }
        if (soundHost.ended) {
            // Cleared before the call, so that a new end reported during it is kept for the next
            // drain.
            soundHost.ended = false;
            sound.OnImageSoundEnded();
        }
    };
    for (const std::string& step : c.steps) {
        // Steps after the end are skipped: in "auto exit" the closing "next" must not bring up
        // another entry once the show has ended.
        if (ended)
            break;
        if (step == "start") {
            // The show starts with its first paint; WindowStart above has only prepared it. What
            // that queued is drained after this step.
            engine.OnPainted(false);
        } else if (step == "next") {
            engine.GoForward();
        } else if (step == "previous") {
            engine.GoBackward();
        } else if (step == "first") {
            engine.GoFirst();
        } else if (step == "last") {
            engine.GoLast();
        } else if (step == "stop") {
            engine.StopAdvance();
        } else if (step == "toggleInfo") {
            info.Toggle();
        } else if (step == "videoEnded") {
            engine.OnVideoEnded();
        } else if (step == "soundEnded") {
            // The test plays the media layer's part: a stop notice for the handle the picture
            // channel holds at this moment, given directly and not through the queue.
            sound.OnModeNotice({sound.ImageChannel().Handle(), sound::kModeStop, false});
        } else if (step.rfind("wait ", 0) == 0) {
            // Time moves in slices of 50 ms, with a shorter last one if needed: "wait 120" is 50,
            // 50 and 20. A timer due at 1020 thus fires at 1050 when the slices fall on multiples
            // of 50.
            for (int left = std::stoi(step.substr(5)); left > 0 && !ended; left -= 50) {
                timer.now += std::min(50, left);
                // Timers and the engine's own clock must show the same time, or a transition would
                // be measured against a different time than the one its timer fired at.
                clock.now = static_cast<std::uint32_t>(timer.now);
                // The transition's end first: the page's tick looks at it first too.
                for (const int id : {player::kTransitionTimerId, player::kAdvanceTimerId}) {
                    // At most one timer fires in a slice. If both are due, the advance timer waits
                    // for the next slice, and is dropped if the transition's end kills it or sets
                    // it anew.
                    auto it = timer.due.find(id);
                    if (it != timer.due.end() && it->second.first <= timer.now) {
                        // The next due time is set before the call because OnTimer may kill this
                        // timer, which would leave the iterator dangling. The period is added to
                        // the due time, not to the present, so late firing does not add up: due at
                        // 1020 and fired at 1050, it is next due at 2020.
                        it->second.first += it->second.second;
                        engine.OnTimer(id);
                        break;
                    }
                }
                // Drained in every slice, so that a hold or an end takes effect before time moves
                // on.
                drain();
            }
        } else {
            // A misspelt step fails the test instead of silently doing nothing on this side.
            ADD_FAILURE() << "unknown step " << step;
        }
        drain();
    }
    std::string out;
    for (std::size_t i = 0; i < adapter.shown.size(); ++i)
        out += (out.empty() ? "" : " ") + std::to_string(adapter.shown[i]) + "@" +
               std::to_string(adapter.shownAt[i]);
    return out + "|" + (ended ? "ended" : "playing");
}

// The flags go out as 0 or 1, as a stream prints them. Names and steps are not escaped, so a step
// must hold no quote or backslash.
std::string JsonCase(const Case& c) {
    std::ostringstream json;
    json << "{\"show\":{\"timer\":" << c.timer << ",\"wrap\":" << c.wrap
         << ",\"autoExit\":" << c.autoExit << ",\"infoAutoOpen\":" << c.infoAutoOpen
         << ",\"infoTextStopTimer\":" << c.infoStop << ",\"transition\":" << c.transition
         << ",\"transTime\":" << c.transTime << ",\"entries\":[";
    int number = 0;
    for (const char* e = c.entries; *e; ++e) {
        ++number;
        json << (number > 1 ? "," : "") << "{";
        if (*e == 'v')
            json << "\"video\":\"media/" << number << ".webm\"";
        else
            json << "\"picture\":\"media/" << number << ".jpg\"";
        // The cast keeps the class a letter: 'b' - 'a' + 'A' is an int and would be printed as 66
        // instead of B.
        if (*e == 'a' || *e == 'b')
            json << ",\"sound\":\"media/" << number << ".wav\",\"soundClass\":\""
                 << static_cast<char>(*e - 'a' + 'A') << "\"";
        json << "}";
    }
    json << "]},\"steps\":[";
    for (std::size_t i = 0; i < c.steps.size(); ++i)
        json << (i ? "," : "") << "\"" << c.steps[i] << "\"";
    json << "]}";
    return json.str();
}

// The lines the page's engine prints for `input` (the driver's standard input).
std::vector<std::string> RunDriver(const testing_support::TempDir& dir, const std::string& input,
                                   const std::string& options) {
    // A pipe opened for reading carries only the driver's output, so its input goes through a
    // file.
    const std::string inputPath = dir.Write("driver-input", input);
    const std::string command = std::string("node ") + GLIMM_SOURCE_DIR +
                                "/publish/web/tests/cross-engine-driver.js " + options + " < " +
                                inputPath;
    std::vector<std::string> lines;
    // If node cannot be started, the shell still runs and the result is an empty list. Callers
    // learn of a failed run from the number of lines, so they must check it.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        // Holds a line of up to 4094 characters with its line end; a longer one would come back as
        // two elements and upset the count.
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            std::string line(buffer);
            while (!line.empty() && line.back() == '\n')
                line.pop_back();
            lines.push_back(line);
        }
        ::pclose(pipe);
    }
    return lines;
}

// All cases go to one node process as a single JSON array, which saves starting node for every
// case; one line per case is expected back.
std::vector<std::string> RunWeb(const testing_support::TempDir& dir) {
    std::string input = "[";
    for (std::size_t i = 0; i < kCases.size(); ++i)
        input += (i ? "," : "") + JsonCase(kCases[i]);
    input += "]";
    return RunDriver(dir, input, "");
}

TEST(CrossEngine, BothEnginesShowTheSameEntries) {
    testing_support::TempDir dir;
    const std::vector<std::string> web = RunWeb(dir);
    // Stops the test here, since the loop below reads web[i] for every case.
    ASSERT_EQ(web.size(), kCases.size()) << "node did not run every case";
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        // A fresh folder per case, so that no list or sound file of an earlier case is found.
        testing_support::TempDir caseDir;
        EXPECT_EQ(RunDesktop(kCases[i], caseDir), web[i]) << kCases[i].name;
    }
}

// The table of picture placements the page's own tests read too: the
// player's FitRect must give each row's rectangle, and so must the page.
TEST(CrossEngine, BothPlacePicturesAlike) {
    std::ifstream table(std::string(GLIMM_SOURCE_DIR) + "/publish/web/tests/fit-rect-cases.txt");
    ASSERT_TRUE(table) << "the table is missing";
    struct Row {
        kit::Rect area;
        int margin, width, height;
        kit::Rect expected;
    };
    std::vector<Row> rows;
    std::string input;
    for (std::string line; std::getline(table, line);) {
        // Blank lines and lines starting with # are notes in the table and are not counted as
        // rows.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        // Eleven numbers in a fixed order: the area's four edges, the margin, the picture's width
        // and height, then the four edges expected. A row with fewer fails the stream and stops
        // the test.
        Row r{};
        in >> r.area.left >> r.area.top >> r.area.right >> r.area.bottom >> r.margin >> r.width >>
            r.height >> r.expected.left >> r.expected.top >> r.expected.right >> r.expected.bottom;
        ASSERT_TRUE(in) << "a bad row: " << line;
        rows.push_back(r);
        // The page gets the area's width and height but not its left and top, so it cannot tell
        // apart two rows that differ only in where the area starts.
        input += std::to_string(r.area.Width()) + " " + std::to_string(r.area.Height()) + " " +
                 std::to_string(r.margin) + " " + std::to_string(r.width) + " " +
                 std::to_string(r.height) + "\n";
    }
    // An empty or cut-off table would otherwise pass without comparing anything; at least 11 rows
    // are needed.
    ASSERT_GT(rows.size(), 10u);
    testing_support::TempDir dir;
    const std::vector<std::string> web = RunDriver(dir, input, "--fit");
    ASSERT_EQ(web.size(), rows.size()) << "node did not place every row";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const kit::Rect got = picture::FitRect(r.area, r.margin, r.width, r.height);
        const std::string desktop = std::to_string(got.left) + " " + std::to_string(got.top) + " " +
                                    std::to_string(got.right) + " " + std::to_string(got.bottom);
        const std::string expected =
            std::to_string(r.expected.left) + " " + std::to_string(r.expected.top) + " " +
            std::to_string(r.expected.right) + " " + std::to_string(r.expected.bottom);
        // Two checks show which side has moved: the player is held to the table and the page to
        // the player. The row number counts rows of data, not lines of the file.
        EXPECT_EQ(desktop, expected) << "the player, row " << i + 1;
        EXPECT_EQ(web[i], desktop) << "the page, row " << i + 1;
    }
}

} // namespace
