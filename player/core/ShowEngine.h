#pragma once
// The state machine of a running show: which entry is on screen, when the
// next one comes, what navigation does, preloading, videos and the end of the
// show. The window feeds it events and carries out its requests.

#include "player/core/EngineServices.h"
#include "player/core/PictureCache.h"
#include "player/core/PlayerCommands.h"
#include "player/core/ShowSources.h"
#include "player/core/TransitionRun.h"
#include "show/CShowParam.h"
#include "show/PlayList.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace player {

/// The pseudo-path of the picture shown for an empty list.
std::string EmptyListPicturePath();

/// The end picture's name, looked up in the show folder.
inline constexpr const char* kEndPictureName = "showend.jpg";

class ShowEngine {
public:
    explicit ShowEngine(PlayerProgram program = PlayerProgram::Glimmora());
    ~ShowEngine();
    ShowEngine(const ShowEngine&) = delete;
    ShowEngine& operator=(const ShowEngine&) = delete;

    /// Takes the run configuration from the record (kept by reference; Timer
    /// Settings writes INFOTEXTSTOPTIMER back into it).
    void ApplySettings(show::CShowParam& settings);
    /// The show's folder: every name of the show is found from it.
    void SetPlace(const kit::ShowPlace& place) { place_ = place; }
    const kit::ShowPlace& Place() const { return place_; }
    /// Fills the play list from the configured source; reports a list that
    /// fails its check line through `messages`.
    void AssemblePlayList(kit::Messages& messages);
    bool SettingsApplied() const { return settings_ != nullptr; }

    /// Connects the window's services; required before WindowStart.
    void Attach(const EngineServices& services);

    // Window events.
    void WindowStart();
    /// After every paint; `withSlot` when a current slot was painted.
    void OnPainted(bool withSlot);
    /// Commands of the window (buttons, menu, posted commands). False when
    /// the command is not the engine's.
    bool OnCommand(int id);
    void OnTimer(int id);
    void OnVideoEnded();
    void OnWheel(int delta);
    /// A picture asked of the loader has come: shown when it is the one the
    /// show waits for, kept when read ahead, dropped when nobody wants it.
    void OnSlotReady(std::uint64_t ticket, std::unique_ptr<ShowSlot> slot);
    /// Called as the window is destroyed.
    void OnClose();

    /// Between WindowStart and the first paint: starts the show at once when
    /// starting asks nothing (no guard, no password, no info window) and the
    /// loader has the first picture at hand, so that the first paint shows
    /// it. False when the show starts after the first paint as usual.
    bool StartBeforeFirstPaint();

    // Operations, also used by the sound, info and command parts.
    void StartShow();
    void GoFirst();
    void GoLast();
    void GoBackward();
    void GoForward();
    void StopAdvance();
    void StartAdvance();
    void PollAdvance();
    void AdvanceSoon();
    void ShowCurrent();
    void RepaintPicture();
    void PreloadCurrent();
    void PreloadNext();
    void CloseVideo();
    void OpenTimerSettings();
    bool StepForward(int& index) const;
    bool StepBackward(int& index) const;
    /// A class-B picture sound holds the advance while it plays.
    void SetAdvanceAllowed(bool allowed) { advanceAllowed_ = allowed; }

    // Run state, read by the window and the tests.
    const show::PlayList& List() const { return playList_; }
    show::PlayList& List() { return playList_; }
    const show::CShowParam* Settings() const { return settings_; }
    show::CShowParam* Settings() { return settings_; }
    const PlayerProgram& Program() const { return program_; }
    int EntryCount() const { return entryCount_; }
    int CurrentIndex() const { return current_; }
    bool Forward() const { return forward_; }
    bool Wrap() const { return wrap_; }
    bool TimerOn() const { return timerOn_; }
    /// The advance timer is set; StopAdvance kills it until the next step.
    bool AdvanceTimerSet() const { return timerId_ != 0; }
    int Interval() const { return interval_; }
    bool NavigationEnabled() const { return navigationEnabled_; }
    bool AdvanceAllowed() const { return advanceAllowed_; }
    bool TimerSuspended() const { return timerSuspended_; }
    void SetTimerSuspended(bool suspended) { timerSuspended_ = suspended; }
    bool SinglePictureMode() const { return singlePictureMode_; }
    bool ProtectedPictures() const { return protectedPictures_; }
    const std::string& Password() const { return password_; }
    bool Started() const { return started_; }
    ShowSlot* CurrentSlot() const { return currentSlot_; }
    bool ShowingEndPicture() const { return currentSlot_ && currentSlot_ == endPicture_.get(); }
    bool VideoPlaying() const { return videoPlaying_; }
    /// The show moves on by itself: its advance timer is set or a video is
    /// playing. Only then is the screen kept from blanking.
    bool RunsByItself() const { return timerId_ != 0 || (videoPlaying_ && !videoFinished_); }
    bool VideoFinished() const { return videoFinished_; }
    /// The entry on screen has been asked for and has not come yet.
    bool WaitingForPicture() const { return awaitedTicket_ != 0; }
    const std::string& VideoPath() const { return videoPath_; }
    const std::string& CurrentFile() const { return currentFile_; }
    const PictureCache& Cache() const { return cache_; }
    const std::string& CopyrightText() const { return copyright_; }
    /// The transition of the step on screen; the window draws it until it ends.
    const TransitionRun& Transition() const { return transition_; }
    /// How far the running transition is by the engine's clock (1 when none runs).
    double TransitionProgress() { return transition_.Progress(s_.clock->Milliseconds()); }
    /// The show's MOTION setting (0 none) and the picture's list position it moves by.
    int Motion() const { return motion_; }
    /// How far the picture on screen is through its pan-and-zoom: it runs over
    /// the picture's interval from the end of its transition (0 while one runs).
    double MotionProgress();
    /// The time a picture moves for: its interval, or a fixed one when the timer is off.
    int MotionMs() const { return interval_ > 0 ? interval_ : kManualMotionMs; }
    static constexpr int kManualMotionMs = 5000;

private:
    /// The resolved picture path of entry `index` (1-based); false when missing.
    bool PicturePath(int index, std::string& path) const;
    /// Asks the loader for entry `index`: for the screen (replacing what was
    /// asked for it before) or ahead.
    void LoadEntry(int index, const std::string& path, bool onScreen);
    /// Puts `slot` on screen: a picture, or a video started.
    void Present(ShowSlot* slot);
    /// The wait for the picture on screen is over (or given up).
    void EndWait();
    void CancelRequests();
    void ShowEndPicture();
    /// Says why the current picture cannot be shown, once per picture and
    /// show, when the show asks for errors (SHOWERROR) or is the one picture
    /// the user opened: an empty window would tell nothing.
    void ReportRefusal();
    void PlayVideo(const ShowSlot& slot);
    void PlayVideoButton(int id);
    void CloseVideoIfPlaying();
    /// Before a step: ends a running transition and, when this step may have
    /// one (a picture on screen, the show has a transition), tells the window.
    bool PrepareTransition();
    /// After a prepared step: starts the transition into the picture now on
    /// screen. A video or a picture that failed comes in with a cut.
    void BeginTransition(bool prepared);
    /// The advance timer runs from the end of the step's transition.
    void StartAdvanceAfterTransition();
    /// The transition's time is up: the picture is shown whole and the advance starts.
    void EndTransition();
    /// Ends a running transition where it stands, moving nothing on (a key, a jump, closing).
    void DropTransition();

    PlayerProgram program_;
    EngineServices s_;
    show::CShowParam* settings_ = nullptr;
    show::PlayList playList_;
    kit::ShowPlace place_;

    ShowSources sources_;
    std::string copyright_;
    bool singlePictureMode_ = false;
    int entryCount_ = 0;
    int current_ = 0;
    bool forward_ = true;
    bool wrap_ = false;
    bool timerOn_ = false;
    int interval_ = 0;
    int timerId_ = 0;
    bool navigationEnabled_ = true;
    bool advanceAllowed_ = true;
    bool timerSuspended_ = false;
    std::set<std::string> reportedRefusals_;
    bool autoExit_ = false;
    bool protectedPictures_ = false;
    std::string password_;
    bool started_ = false;
    ShowSlot* currentSlot_ = nullptr;
    std::unique_ptr<ShowSlot> endPicture_;
    bool videoPlaying_ = false;
    bool videoFinished_ = false;
    std::string videoPath_;
    std::string currentFile_;
    PictureCache cache_;
    // Pictures asked for and not yet come. The loader may answer inside Ask.
    std::uint64_t nextTicket_ = 1;
    std::uint64_t awaitedTicket_ = 0;
    int awaitedIndex_ = 0;
    std::uint64_t aheadTicket_ = 0;
    int aheadIndex_ = 0;
    bool answeringInline_ = false;
    bool advanceOnArrival_ = false;
    bool waitCursorShown_ = false;
    bool waitTimerSet_ = false;
    TransitionRun transition_;
    int transitionMs_ = 0;
    int motion_ = 0;
    /// When the picture on screen began to stand whole (its motion's start).
    std::uint32_t shownSince_ = 0;
    std::uint32_t lastWheel_ = 0;
    bool wheelSeen_ = false;
};

} // namespace player
