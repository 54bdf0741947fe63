/*
 * Finds out when each picture, video and sound of a show is on by letting the player's own engine
 * play it on a virtual clock. Run stands in for the window, the timer and the media: what the
 * engine asks for becomes events in a queue, and after each event Note compares the screen with
 * the last segment. Sound stretches are collected in the same timeline as they occur. When the run
 * ends, FinishAt closes whatever is still open and sorts the sounds.
 */
#include "publish/video/core/VideoTimeline.h"

#include "player/core/ShowEngine.h"
#include "player/sound/core/ShowSound.h"
#include "publish/video/core/VirtualRun.h"

#include <algorithm>
#include <map>
#include <memory>

namespace publish {
namespace {

// A show runs for at most this long on the virtual clock: a guard against a
// list whose sounds would hold it for ever, far beyond any real show.
constexpr std::int64_t kLongestShowMs = 48LL * 3600 * 1000;

// Ok is true even for a file that cannot be read, so such an entry keeps its time in the show and
// the renderer decides what to draw for it.
class NamedSlot final : public player::ShowSlot {
public:
    NamedSlot(int index, std::string path, bool video)
        : index_(index), path_(std::move(path)), video_(video) {}
    int Index() const override { return index_; }
    bool Ok() const override { return true; }
    bool IsVideo() const override { return video_; }
    const std::string& Path() const override { return path_; }

private:
    int index_;
    std::string path_;
    bool video_;
};

// Entries are only named: pictures are decoded later, at frame size, by the
// renderer.
class NamingLoader final : public player::SlotLoader {
public:
    explicit NamingLoader(MediaFacts& facts) : facts_(facts) {}
    std::unique_ptr<player::ShowSlot> Load(int index, const std::string& path,
                                           const std::string&) override {
        return std::make_unique<NamedSlot>(index, path, facts_.IsVideo(path));
    }

private:
    MediaFacts& facts_;
};

// Time passes only in the event queue; this clock stands still.
class NoClock final : public player::TickClock {
public:
    std::uint32_t Milliseconds() override { return 0; }
};

// Nobody reads an info window in a video: it never holds the timer.
class ClosedInfoPanel final : public player::InfoPanel {
public:
    void Reset() override {}
    bool IsOpen() const override { return false; }
    void Open(const std::string&, const std::string&) override {}
    void Toggle() override {}
    void Refresh() override {}
    void Close() override {}
    void Destroy() override {}
};

// Pictures are drawn into the video, never onto a screen someone could copy.
class OpenGuard final : public player::PrintGuard {
public:
    player::GuardStatus Hook() override { return player::GuardStatus::Hooked; }
    void Unhook() override {}
};

// Good for one Compute only, which moves the timeline out at its end. It takes the place of the
// player's window towards both the engine and the show's sound.
class Run final : public player::ShowHost,
                  public player::PictureSound,
                  public sound::ShowSoundHost {
public:
    Run(const show::CShowParam& settings, MediaFacts& facts, const TimelineOptions& options,
        kit::Messages& messages)
        : settings_(settings), facts_(facts), options_(options), messages_(messages),
          timer_(queue_, [this](int id) { OnTimer(id); }),
          media_(
              queue_, [this](const std::string& f) { return facts_.DurationMs(f); },
              [this](const sound::ModeNotice& n) { sound_.OnModeNotice(n); }, timeline_.sounds),
          sound_(media_, *this, messages_, {}), loader_(facts) {
        // Played once through: a video has an end.
        settings_.wrap = 0;
        // A timer set in the show wins. When it is off, the caller's seconds are used, and at
        // least 1, so that the show moves on.
        if (settings_.timer <= 0)
            settings_.timer = std::max(1, options.secondsPerPicture);
        settings_.infoTextStopTimer = 0;
        settings_.autoExit = 0;
    }

    VideoTimeline Compute() {
        engine_.ApplySettings(settings_);
        engine_.SetPlace(options_.place);
        engine_.AssemblePlayList(messages_);
        timeline_.copyright = engine_.CopyrightText();
        // Returned without segments, which the caller has to check for.
        if (engine_.List().GetCount() == 0)
            return timeline_;
        // An empty name is passed on as it is; resolving it could turn "no music" into a path.
        sound_.Configure(
            {settings_.bgsFile.empty() ? std::string() : options_.place.Resolve(settings_.bgsFile),
             settings_.bgsRepeat != 0, settings_.bgsMute != 0, false});
        engine_.Attach({&timer_, &clock_, &loader_, this, this, &info_, &guard_});
        engine_.WindowStart();
        engine_.OnPainted(false);
        // Ends when the show closes, the time limit is reached or no events remain. Note may run
        // more often than the screen changes, as it skips what it has already written down.
        while (!ended_ && queue_.Now() < kLongestShowMs && queue_.RunNext())
            Note();
        // The last event may have carried the clock past the limit, so the end is capped.
        FinishAt(std::min(queue_.Now(), kLongestShowMs));
        // Read only after the run, because the engine may have got its password through
        // AskPassword on the way.
        timeline_.password = engine_.Password();
        timeline_.passwordMissing = engine_.ProtectedPictures() && engine_.Password().empty();
        return std::move(timeline_);
    }

    // ShowHost
    void PostCommand(int id) override {
        // Queued and not called directly, so the engine finishes its current step before it is
        // entered again.
        queue_.Post([this, id] { engine_.OnCommand(id); });
    }
    void PostClose() override { ended_ = true; }
    void RepaintPicture() override { Note(); }
    void UpdateWindow() override {}
    void SetWaitCursor(bool) override {}
    void EnableNavigationButtons(bool) override {}
    // The same area whatever size the video is rendered at.
    kit::Rect PictureArea() const override { return {0, 0, 1920, 1080}; }
    void ReleaseMouse() override {}
    kit::Messages& Messages() override { return messages_; }
    bool AskPassword(std::string& password) override {
        password = options_.password;
        return !password.empty();
    }
    bool RunTimerSettings(player::TimerSettingsValues&) override { return false; }
    bool VideoFrameSize(const std::string& path, int& width, int& height) override {
        return facts_.FrameSize(path, width, height);
    }
    // A negative duration means the video cannot be played; zero is accepted.
    bool OpenVideo(const kit::Rect&, const std::string& path) override {
        videoDurationMs_ = facts_.DurationMs(path);
        videoFile_ = path;
        return videoDurationMs_ >= 0;
    }
    void PlayVideo() override {
        const std::int64_t start = queue_.Now();
        videoStart_ = start;
        videoEnd_ = queue_.At(start + videoDurationMs_, [this] {
            // Cleared first, so that a DestroyVideo called from OnVideoEnded finds no end pending
            // and does not write the sound a second time.
            videoEnd_ = 0;
            CloseVideoSound();
            engine_.OnVideoEnded();
        });
    }
    void PauseVideo() override {}
    void RewindVideo() override {}
    // A video stopped before its end still gets its sound up to this moment. The file name is
    // cleared last because CloseVideoSound needs it.
    void DestroyVideo() override {
        if (videoEnd_ != 0) {
            queue_.Cancel(videoEnd_);
            videoEnd_ = 0;
            CloseVideoSound();
        }
        videoFile_.clear();
    }
    void ShowVideoBar(const kit::Rect&) override {}
    void HideVideoBar() override {}

    // PictureSound
    void Reset() override {}
    void StartFor(int index, const std::string& picturePath) override {
        show::PlayEntry entry;
        // The engine counts entries from 1 and the list from 0: index 3 is list entry 2. An entry
        // not found is passed on as null.
        const bool listed = engine_.List().EntryAt(index - 1, entry);
        sound_.StartPictureSound(picturePath, listed ? &entry : nullptr);
    }
    void StopAll() override { sound_.StopImageSound(); }

    // ShowSoundHost
    void SetAdvanceAllowed(bool allowed) override { engine_.SetAdvanceAllowed(allowed); }
    void PostImageSoundEnded() override {
        queue_.Post([this] { sound_.OnImageSoundEnded(); });
    }

private:
    void OnTimer(int id) {
        // The engine goes first: the test below reads the state this tick leaves behind.
        engine_.OnTimer(id);
        // A tick that finds nothing to step to leaves the timer off: the
        // show has reached its last entry's end. During a transition the
        // advance starts only at its end.
        if (!engine_.AdvanceTimerSet() && !engine_.Transition().Running())
            ended_ = true;
    }

    // A video that began at 5000 and stops at 12000 adds the stretch between them. One stopped at
    // the moment it began adds nothing, and moving the start to now makes a second call at the
    // same time harmless.
    void CloseVideoSound() {
        if (queue_.Now() > videoStart_ && !videoFile_.empty())
            timeline_.sounds.push_back({videoFile_, videoStart_, queue_.Now(), 0});
        videoStart_ = queue_.Now();
    }

    // Writes down a change of what is on screen.
    void Note() {
        TimelineSegment shown;
        if (engine_.VideoPlaying()) {
            shown.path = engine_.VideoPath();
            shown.video = true;
        } else if (engine_.CurrentSlot() != nullptr) {
            shown.path = engine_.CurrentSlot()->Path();
        } else {
            // With nothing on screen no segment is written, so the one before runs on until
            // something new appears.
            return;
        }
        shown.entry = engine_.CurrentIndex();
        auto& segments = timeline_.segments;
        // Compared by entry and kind, not by path, so the same file listed twice in a row gives
        // two segments.
        if (!segments.empty() && segments.back().entry == shown.entry &&
            segments.back().video == shown.video)
            return;
        show::PlayEntry entry;
        if (engine_.List().EntryAt(shown.entry - 1, entry))
            shown.infoText = entry.infoText;
        shown.startMs = queue_.Now();
        // The engine has begun the step's transition before it asks for the repaint.
        if (!shown.video && engine_.Transition().Running()) {
            shown.transition = static_cast<int>(engine_.Transition().Kind());
            shown.transitionMs = engine_.Transition().DurationMs();
        }
        shown.motion = shown.video ? 0 : engine_.Motion();
        shown.motionMs = engine_.MotionMs();
        // Segments follow one another without a gap. If A starts at 0 and both B and C at 5000, B
        // gets the end 5000 and is removed, while A already ends where C starts.
        if (!segments.empty())
            segments.back().endMs = shown.startMs;
        // An entry replaced at the very moment it appeared was never seen.
        if (!segments.empty() && segments.back().endMs == segments.back().startMs)
            segments.pop_back();
        segments.push_back(std::move(shown));
    }

    // Closes a video still playing before the sort, so that its sound is in the list too.
    void FinishAt(std::int64_t end) {
        if (videoEnd_ != 0) {
            queue_.Cancel(videoEnd_);
            videoEnd_ = 0;
            CloseVideoSound();
        }
        media_.CutAll();
        timeline_.durationMs = end;
        if (!timeline_.segments.empty())
            timeline_.segments.back().endMs = end;
        auto& sounds = timeline_.sounds;
        // A video's sound is written when it stops, so the list is not yet in order of start.
        // Stretches that start together keep the order they were written in.
        std::stable_sort(sounds.begin(), sounds.end(), [](const SoundSpan& a, const SoundSpan& b) {
            return a.startMs < b.startMs;
        });
    }

    // The order of these members matters: the timeline and the queue come before the timer and the
    // sound media, which are built with references to them.
    show::CShowParam settings_;
    MediaFacts& facts_;
    const TimelineOptions& options_;
    kit::Messages& messages_;
    VideoTimeline timeline_;
    EventQueue queue_;
    VirtualTimer timer_;
    VirtualSoundMedia media_;
    sound::ShowSound sound_;
    NamingLoader loader_;
    NoClock clock_;
    ClosedInfoPanel info_;
    OpenGuard guard_;
    player::ShowEngine engine_;
    bool ended_ = false;
    std::int64_t videoDurationMs_ = 0;
    std::int64_t videoStart_ = 0;
    // Zero when no video end is pending.
    EventQueue::Id videoEnd_ = 0;
    std::string videoFile_;
};

} // namespace

VideoTimeline ComputeTimeline(const show::CShowParam& settings, MediaFacts& facts,
                              const TimelineOptions& options, kit::Messages& messages) {
    // Run works on its own copy of the settings, so the changes it makes for the video do not
    // reach the caller's show.
    Run run(settings, facts, options, messages);
    return run.Compute();
}

} // namespace publish
