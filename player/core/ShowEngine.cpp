#include "player/core/ShowEngine.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "picture/core/BuiltInPicturePath.h"
#include "player/core/GuardDecision.h"
#include "player/core/TimerSettings.h"
#include "player/core/WindowGeometry.h"

#include <algorithm>
#include <unistd.h>
#include <utility>

namespace player {

namespace {
constexpr int kPollMs = 1000;
constexpr int kSoonMs = 100;
constexpr std::uint32_t kWheelDebounceMs = 333;
// A picture that comes sooner than this shows without the cursor flickering.
constexpr int kWaitCursorMs = 150;
constexpr int kEmptyListPicture = 243;
// "libGlimm.so must be located in the same folder": the library itself is missing.
constexpr int kMissingGuardString = 218;
} // namespace

std::string EmptyListPicturePath() {
    return picture::BuiltInPicturePath(kEmptyListPicture, "GIF");
}

ShowEngine::ShowEngine(PlayerProgram program) : program_(program) {}

ShowEngine::~ShowEngine() = default;

void ShowEngine::ApplySettings(show::CShowParam& settings) {
    settings_ = &settings;
    // Anything above a minute (and a negative value read as a huge unsigned
    // one) plays as a minute.
    const unsigned seconds = static_cast<unsigned>(settings.timer);
    timerOn_ = seconds > 0;
    interval_ = timerOn_ ? static_cast<int>(std::min(seconds, 60u)) * 1000 : 0;
    wrap_ = settings.wrap != 0;
    autoExit_ = settings.autoExit != 0;

    sources_ = ShowSources::Of(settings);
    singlePictureMode_ = settings.imageInfoType == 0;
    reportedRefusals_.clear();
    copyright_ = settings.cpr;
    forward_ = true;
    advanceAllowed_ = true;
    transitionMs_ = show::TransitionMs(settings);
    motion_ = settings.motion == 1 || settings.motion == 2 ? settings.motion : 0;
}

void ShowEngine::AssemblePlayList(kit::Messages& messages) {
    playList_.Clear();
    playList_.SetMessages(&messages);
    FillPlayList(playList_, sources_, place_);
    if (!sources_.list.empty() && !playList_.IsIntact()) {
        messages.ShowOk(kit::StringTable(program_.program).Text(program_.damagedListString),
                        kit::MessageIcon::Warning);
    }
    entryCount_ = playList_.GetCount();
    if (entryCount_ == 0 && settings_ && settings_->emptyListPicture) {
        playList_.AddFile(EmptyListPicturePath());
        entryCount_ = 1;
    }
    protectedPictures_ = false;
    std::string line;
    for (int i = 0; i < entryCount_ && !protectedPictures_; ++i) {
        std::string path;
        if (!playList_.GetLine(i, line) || !show::PlayList::PicturePathOf(line, path))
            continue;
        const std::size_t at = kit::AsciiUpper(path).find(".XGP");
        protectedPictures_ = at != std::string::npos && at > 0;
    }
}

void ShowEngine::Attach(const EngineServices& services) {
    s_ = services;
    if (s_.loader) {
        s_.loader->SetDelivery([this](std::uint64_t ticket, std::unique_ptr<ShowSlot> slot) {
            OnSlotReady(ticket, std::move(slot));
        });
    }
}

void ShowEngine::WindowStart() {
    s_.sound->Reset();
    s_.info->Reset();
    videoPlaying_ = false;
    videoFinished_ = false;
    videoPath_.clear();
    currentSlot_ = nullptr;
    // 0 means that no entry has been reached yet, since entries count from 1.
    current_ = 0;
    if (!settings_) {
        s_.host->PostClose();
        return;
    }
    s_.host->EnableNavigationButtons(!singlePictureMode_);
    navigationEnabled_ = true;
    advanceAllowed_ = true;
    started_ = false;
}

bool ShowEngine::StartBeforeFirstPaint() {
    if (started_ || !settings_ || !s_.loader || entryCount_ == 0)
        return false;
    // These cases may bring up a message, the password dialog or the info window, so they wait for
    // the first paint.
    if (settings_->opt1 != 0 || protectedPictures_ || settings_->infoAutoOpen)
        return false;
    std::string path;
    if (!PicturePath(1, path) || !s_.loader->AtHand(path))
        return false;
    // Set before starting, so that a paint reported during StartShow does not post a second start.
    started_ = true;
    StartShow();
    return true;
}

void ShowEngine::OnPainted(bool withSlot) {
    if (!started_) {
        started_ = true;
        s_.host->PostCommand(cmd::kStartShow);
    }
    // A decode during a transition would stall its frames: the paint at its end preloads.
    if (withSlot && !transition_.Running())
        s_.host->PostCommand(cmd::kPreloadNext);
}

bool ShowEngine::OnCommand(int id) {
    const CommandTable& t = program_.commands;
    if (id == cmd::kFirst || id == t.menuFirst) {
        GoFirst();
    } else if (id == cmd::kBackward || id == t.menuBackward) {
        GoBackward();
    } else if (id == cmd::kForward || id == t.menuForward) {
        GoForward();
    } else if (id == cmd::kLast || id == t.menuLast) {
        GoLast();
    } else if (id == cmd::kStop || id == t.menuStop) {
        StopAdvance();
    } else if (id == cmd::kStartShow) {
        StartShow();
    } else if (id == cmd::kPreloadNext) {
        PreloadNext();
    } else if (id >= cmd::kVideoPlay && id <= cmd::kVideoClose) {
        PlayVideoButton(id);
    } else if (id == t.timerSettings) {
        OpenTimerSettings();
    } else if (id == t.videoEnded) {
        OnVideoEnded();
    } else {
        return false;
    }
    return true;
}

void ShowEngine::StartShow() {
    if (playList_.GetCount() == 0)
        return;
    const bool guardWanted = settings_->opt1 != 0;
    // A guard that is not wanted counts as Hooked, and the library is left alone.
    const GuardStatus status = guardWanted ? s_.guard->Hook() : GuardStatus::Hooked;
    const GuardDecision guard =
        DecideGuard(guardWanted, protectedPictures_, status,
                    kit::StringTable(program_.program).Text(kMissingGuardString));
    if (!guard.message.empty())
        s_.host->Messages().ShowOk(guard.message, kit::MessageIcon::Error);
    if (guard.openProtected) {
        // A password in the settings spares the user the dialog; cancelling the dialog leaves it
        // empty and the show still starts.
        password_ = settings_->opt2;
        if (password_.empty()) {
            std::string typed;
            if (s_.host->AskPassword(typed))
                password_ = typed;
        }
    }
    if (settings_->infoAutoOpen)
        s_.info->Open({}, {});
    GoFirst();
    // For a playing video, PlayVideo has already armed the timer.
    if (!videoPlaying_)
        StartAdvance();
}

void ShowEngine::StartAdvance() {
    // The interval counts from when the picture is on screen.
    if (awaitedTicket_ != 0) {
        advanceOnArrival_ = timerOn_;
        return;
    }
    if (timerOn_)
        timerId_ = s_.timer->SetTimer(kAdvanceTimerId, interval_);
}

// Looks again in a second instead of a full interval, so the show moves on soon after the hold
// ends.
void ShowEngine::PollAdvance() {
    if (timerOn_)
        timerId_ = s_.timer->SetTimer(kAdvanceTimerId, kPollMs);
}

void ShowEngine::AdvanceSoon() {
    if (!timerOn_)
        return;
    s_.timer->KillTimer(kAdvanceTimerId);
    timerId_ = s_.timer->SetTimer(kAdvanceTimerId, kSoonMs);
}

void ShowEngine::StopAdvance() {
    advanceOnArrival_ = false;
    if (timerId_ != 0) {
        s_.timer->KillTimer(kAdvanceTimerId);
        timerId_ = 0;
    }
}

// With 5 entries, 4 becomes 5; from 5 it wraps to 1, or returns false with the index unchanged.
// The end picture's 6 behaves like 5 here.
bool ShowEngine::StepForward(int& index) const {
    if (index < entryCount_) {
        ++index;
        return true;
    }
    if (wrap_) {
        index = 1;
        return true;
    }
    return false;
}

bool ShowEngine::StepBackward(int& index) const {
    if (index > 1) {
        --index;
        return true;
    }
    if (wrap_) {
        index = entryCount_;
        return true;
    }
    return false;
}

void ShowEngine::OnTimer(int id) {
    if (id == kWaitCursorTimerId) {
        if (std::exchange(waitTimerSet_, false))
            s_.timer->KillTimer(kWaitCursorTimerId);
        if (awaitedTicket_ != 0 && !waitCursorShown_) {
            waitCursorShown_ = true;
            s_.host->SetWaitCursor(true);
        }
        return;
    }
    if (id == kTransitionTimerId) {
        EndTransition();
        return;
    }
    if (id != kAdvanceTimerId)
        return;
    if (settings_->infoTextStopTimer && s_.info->IsOpen()) {
        PollAdvance();
        return;
    }
    if (timerSuspended_ || !advanceAllowed_) {
        PollAdvance();
        return;
    }
    if (videoPlaying_) {
        if (!videoFinished_) {
            PollAdvance();
            return;
        }
        CloseVideo();
    }
    StopAdvance();
    const bool prepared = PrepareTransition();
    const bool stepped = forward_ ? StepForward(current_) : StepBackward(current_);
    if (stepped) {
        ShowCurrent();
        BeginTransition(prepared);
        RepaintPicture();
        StartAdvanceAfterTransition();
    } else if (autoExit_) {
        s_.host->PostCommand(cmd::kOk);
    }
}

void ShowEngine::CloseVideoIfPlaying() {
    if (videoPlaying_)
        CloseVideo();
}

void ShowEngine::GoFirst() {
    if (!navigationEnabled_)
        return;
    // A jump cuts.
    DropTransition();
    StopAdvance();
    CloseVideoIfPlaying();
    cache_.Clear();
    forward_ = true;
    current_ = 1;
    PreloadCurrent();
    ShowCurrent();
    RepaintPicture();
}

void ShowEngine::GoLast() {
    if (!navigationEnabled_)
        return;
    DropTransition();
    StopAdvance();
    CloseVideoIfPlaying();
    current_ = entryCount_;
    cache_.Clear();
    PreloadCurrent();
    ShowCurrent();
    RepaintPicture();
}

void ShowEngine::GoBackward() {
    if (!navigationEnabled_)
        return;
    StopAdvance();
    CloseVideoIfPlaying();
    forward_ = false;
    const bool prepared = PrepareTransition();
    if (StepBackward(current_)) {
        ShowCurrent();
        BeginTransition(prepared);
        RepaintPicture();
    }
    StartAdvanceAfterTransition();
}

void ShowEngine::GoForward() {
    if (!navigationEnabled_)
        return;
    StopAdvance();
    CloseVideoIfPlaying();
    forward_ = true;
    const bool prepared = PrepareTransition();
    if (StepForward(current_)) {
        ShowCurrent();
        BeginTransition(prepared);
        RepaintPicture();
    } else {
        ShowEndPicture();
        BeginTransition(prepared && ShowingEndPicture());
    }
    StartAdvanceAfterTransition();
}

bool ShowEngine::PrepareTransition() {
    DropTransition();
    if (transitionMs_ <= 0 || !currentSlot_ || !currentSlot_->Ok() || currentSlot_->IsVideo())
        return false;
    s_.host->TransitionBegins();
    return true;
}

void ShowEngine::BeginTransition(bool prepared) {
    if (!prepared || !currentSlot_ || !currentSlot_->Ok() || currentSlot_->IsVideo())
        return;
    // The clock is read after the incoming picture is at hand, so a slow
    // decode delays the transition instead of eating into it.
    transition_.Start(show::TransitionInto(settings_->transition, current_), transitionMs_,
                      s_.clock->Milliseconds());
    if (transition_.Running())
        s_.timer->SetTimer(kTransitionTimerId, transitionMs_);
}

void ShowEngine::StartAdvanceAfterTransition() {
    if (!transition_.Running())
        StartAdvance();
}

void ShowEngine::DropTransition() {
    if (!transition_.Running())
        return;
    transition_.Finish();
    s_.timer->KillTimer(kTransitionTimerId);
    shownSince_ = s_.clock->Milliseconds();
}

void ShowEngine::EndTransition() {
    if (!transition_.Running())
        return;
    transition_.Finish();
    s_.timer->KillTimer(kTransitionTimerId);
    shownSince_ = s_.clock->Milliseconds();
    RepaintPicture();
    if (!videoPlaying_)
        StartAdvance();
}

void ShowEngine::ShowEndPicture() {
    const std::string path = place_.Resolve(kEndPictureName);
    if (::access(path.c_str(), R_OK) != 0)
        return;
    current_ = entryCount_ + 1;
    s_.info->Close();
    // Asked for like any picture: until it comes the last one stays on screen.
    LoadEntry(current_, path, true);
}

bool ShowEngine::PicturePath(int index, std::string& path) const {
    std::string line;
    if (!playList_.GetLine(index - 1, line) || !show::PlayList::PicturePathOf(line, path))
        return false;
    path = place_.Resolve(path);
    return true;
}

void ShowEngine::ShowCurrent() {
    ShowSlot* slot = cache_.Lookup(current_);
    if (slot && awaitedTicket_ != 0) {
        // Stepped back to a picture at hand: the one asked for is not wanted.
        s_.loader->Cancel(std::exchange(awaitedTicket_, 0));
        EndWait();
    }
    if (!slot) {
        // Until the asked-for picture comes, the one on screen stays there.
        if (!cache_.Contains(currentSlot_) && !ShowingEndPicture())
            currentSlot_ = nullptr;
        if (awaitedTicket_ != 0 && awaitedIndex_ == current_)
            return;
        std::string path;
        if (PicturePath(current_, path))
            LoadEntry(current_, path, true);
        if (awaitedTicket_ != 0)
            return;
        slot = cache_.Lookup(current_);
        if (!slot) {
            currentSlot_ = nullptr;
            ReportRefusal();
            return;
        }
    }
    Present(slot);
}

void ShowEngine::Present(ShowSlot* slot) {
    currentSlot_ = nullptr;
    if (slot->IsVideo()) {
        s_.sound->StartFor(current_, slot->Path());
        PlayVideo(*slot);
        return;
    }
    currentSlot_ = slot;
    currentFile_ = slot->Path();
    shownSince_ = s_.clock->Milliseconds();
    s_.sound->StartFor(current_, slot->Path());
}

void ShowEngine::OnSlotReady(std::uint64_t ticket, std::unique_ptr<ShowSlot> slot) {
    if (ticket != 0 && ticket == aheadTicket_) {
        aheadTicket_ = 0;
        cache_.Put(aheadIndex_, std::move(slot));
        return;
    }
    if (ticket == 0 || ticket != awaitedTicket_)
        return;
    awaitedTicket_ = 0;
    EndWait();
    // The end picture is kept apart from the entries' cache.
    if (awaitedIndex_ == entryCount_ + 1) {
        endPicture_ = std::move(slot);
        currentSlot_ = endPicture_.get();
        RepaintPicture();
        if (std::exchange(advanceOnArrival_, false))
            StartAdvance();
        return;
    }
    // A miss starts the cache afresh, as it always has.
    if (!ShowingEndPicture())
        currentSlot_ = nullptr;
    cache_.Clear();
    cache_.Put(awaitedIndex_, std::move(slot));
    if (answeringInline_)
        return;
    if (ShowSlot* found = cache_.Lookup(current_)) {
        Present(found);
    } else {
        currentSlot_ = nullptr;
        ReportRefusal();
    }
    RepaintPicture();
    if (std::exchange(advanceOnArrival_, false))
        StartAdvance();
}

void ShowEngine::EndWait() {
    if (std::exchange(waitTimerSet_, false))
        s_.timer->KillTimer(kWaitCursorTimerId);
    if (std::exchange(waitCursorShown_, false))
        s_.host->SetWaitCursor(false);
}

void ShowEngine::CancelRequests() {
    for (std::uint64_t* ticket : {&awaitedTicket_, &aheadTicket_}) {
        if (*ticket != 0 && s_.loader)
            s_.loader->Cancel(*ticket);
        *ticket = 0;
    }
    advanceOnArrival_ = false;
    EndWait();
}

double ShowEngine::MotionProgress() {
    if (motion_ == 0 || transition_.Running())
        return 0.0;
    const std::uint32_t since = s_.clock->Milliseconds() - shownSince_;
    return std::min(1.0, static_cast<double>(since) / MotionMs());
}

void ShowEngine::ReportRefusal() {
    if (!singlePictureMode_ && !(settings_ && settings_->showError))
        return;
    std::string path;
    if (!PicturePath(current_, path) || picture::IsBuiltInPicturePath(path) ||
        !reportedRefusals_.insert(path).second)
        return;
    std::string why = s_.loader->WhyRefused(path);
    if (why.empty())
        why = "it cannot be read";
    // The show holds still while the message waits for the user.
    const bool suspended = timerSuspended_;
    timerSuspended_ = true;
    // The file first, as the command line says it: the name is what the
    // author looks for.
    s_.host->Messages().ShowOk(path + "\n\nThe picture cannot be shown: " + why + ".",
                               kit::MessageIcon::Error, {});
    timerSuspended_ = suspended;
}

void ShowEngine::RepaintPicture() {
    s_.host->RepaintPicture();
}

void ShowEngine::PreloadCurrent() {
    if (cache_.Full())
        return;
    std::string path;
    if (!PicturePath(current_, path))
        return;
    LoadEntry(current_, path, true);
}

void ShowEngine::PreloadNext() {
    if (cache_.Full() || awaitedTicket_ != 0 || aheadTicket_ != 0)
        return;
    int next = current_;
    const bool stepped = forward_ ? StepForward(next) : StepBackward(next);
    if (!stepped || cache_.Holds(next))
        return;
    std::string path;
    if (!PicturePath(next, path))
        return;
    LoadEntry(next, path, false);
}

void ShowEngine::LoadEntry(int index, const std::string& path, bool onScreen) {
    const std::uint64_t ticket = nextTicket_++;
    const std::uint64_t replaced = onScreen ? awaitedTicket_ : 0;
    // The picture read ahead is the one now wanted: the loader joins the two
    // requests, so the decode under way goes on.
    const std::uint64_t ahead =
        onScreen && aheadTicket_ != 0 && aheadIndex_ == index ? std::exchange(aheadTicket_, 0) : 0;
    if (onScreen) {
        awaitedTicket_ = ticket;
        awaitedIndex_ = index;
    } else {
        aheadTicket_ = ticket;
        aheadIndex_ = index;
    }
    // A loader answering at once runs this very call's decode: commands
    // arriving meanwhile must not step the show under it.
    navigationEnabled_ = false;
    answeringInline_ = true;
    s_.loader->Ask(ticket, index, path, password_, onScreen);
    answeringInline_ = false;
    navigationEnabled_ = true;
    if (replaced != 0)
        s_.loader->Cancel(replaced);
    if (ahead != 0)
        s_.loader->Cancel(ahead);
    if (onScreen && awaitedTicket_ == ticket && !waitCursorShown_ && !waitTimerSet_)
        waitTimerSet_ = s_.timer->SetTimer(kWaitCursorTimerId, kWaitCursorMs) != 0;
}

void ShowEngine::PlayVideo(const ShowSlot& slot) {
    // Copy: closing a video may not touch the slot, but the path must outlive it.
    const std::string path = slot.Path();
    CloseVideoIfPlaying();
    const kit::Rect area = s_.host->PictureArea();
    int w = 0;
    int h = 0;
    if (s_.host->VideoFrameSize(path, w, h)) {
        const kit::Rect video = PlaceVideo(area, w, h);
        if (s_.host->OpenVideo(video, path)) {
            s_.host->ShowVideoBar(video);
            s_.host->PlayVideo();
            videoPlaying_ = true;
            videoFinished_ = false;
            videoPath_ = path;
            currentFile_ = path;
            if (s_.info->IsOpen())
                s_.host->PostCommand(program_.commands.refreshInfo);
        } else {
            s_.host->DestroyVideo();
        }
    }
    // Armed on failure too, so that a timed show gets past a video that cannot be opened.
    StartAdvance();
}

void ShowEngine::OnVideoEnded() {
    // Only notes the end; the next timer tick closes the video and steps on. With the timer off,
    // the video stays until navigation, its close button or OnClose removes it.
    videoFinished_ = true;
}

void ShowEngine::CloseVideo() {
    s_.host->HideVideoBar();
    s_.host->DestroyVideo();
    videoPlaying_ = false;
    s_.host->UpdateWindow();
}

void ShowEngine::PlayVideoButton(int id) {
    if (id == cmd::kVideoClose) {
        CloseVideo();
        // Closing a video by hand moves a timed show on after 100 ms instead of a full interval.
        AdvanceSoon();
        return;
    }
    if (!videoPlaying_)
        return;
    switch (id) {
    case cmd::kVideoPlay:
        s_.host->PauseVideo();
        s_.host->PlayVideo();
        break;
    case cmd::kVideoPause:
        s_.host->PauseVideo();
        break;
    case cmd::kVideoRestart:
        s_.host->PauseVideo();
        s_.host->RewindVideo();
        s_.host->PlayVideo();
        break;
    default:
        break;
    }
}

void ShowEngine::OpenTimerSettings() {
    const int oldInterval = interval_;
    const bool wasOn = timerOn_;
    // Ticks that arrive while the dialog is open now only poll, so the picture does not change
    // behind it.
    timerSuspended_ = true;
    TimerSettingsValues values;
    values.timerOn = timerOn_;
    values.seconds = interval_ / 1000;
    values.endlessLoop = wrap_;
    values.pauseWithInfo = settings_->infoTextStopTimer != 0;
    if (s_.host->RunTimerSettings(values)) {
        wrap_ = values.endlessLoop;
        settings_->infoTextStopTimer = values.pauseWithInfo ? 1 : 0;
        timerOn_ = values.timerOn;
        if (timerOn_)
            interval_ = values.seconds * 1000;
    }
    // Re-arms only on a real change: going from 5 to 10 seconds starts a new 10000 ms wait, while
    // an unchanged OK leaves the pending timer alone.
    if (timerOn_ != wasOn) {
        if (wasOn)
            StopAdvance();
        else
            StartAdvance();
    } else if (timerOn_ && interval_ != oldInterval) {
        StopAdvance();
        StartAdvance();
    }
    timerSuspended_ = false;
}

void ShowEngine::OnWheel(int delta) {
    const std::uint32_t now = s_.clock->Milliseconds();
    // The unsigned difference stays right when the clock wraps, and wheelSeen_ lets the first
    // notch through at any clock value. After a step at 1000, a notch at 1333 is dropped and one
    // at 1334 counts. Dropped notches do not move lastWheel_, so steady turning still steps.
    if (wheelSeen_ && now - lastWheel_ <= kWheelDebounceMs)
        return;
    wheelSeen_ = true;
    lastWheel_ = now;
    if (delta > 0)
        GoForward();
    else
        GoBackward();
}

void ShowEngine::OnClose() {
    CancelRequests();
    s_.host->ReleaseMouse();
    s_.timer->KillTimer(kAdvanceTimerId);
    timerId_ = 0;
    DropTransition();
    s_.guard->Unhook();
    CloseVideoIfPlaying();
    s_.sound->StopAll();
    s_.info->Destroy();
    currentSlot_ = nullptr;
    cache_.Clear();
    endPicture_.reset();
}

} // namespace player
