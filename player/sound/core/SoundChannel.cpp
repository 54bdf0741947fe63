/*
 * Drives one player per channel through a handle, where 0 means no player. Play, Pause and Close
 * are requests; playing_ and paused_ turn true only when a notice with the current handle reaches
 * HandleNotice. The background channel shares this path and answers an end by replaying or
 * closing.
 */
#include "player/sound/core/SoundChannel.h"

namespace sound {

SoundMedia::~SoundMedia() = default;
SoundChannel::~SoundChannel() = default;

void SoundChannel::Assign(SoundMedia* parent, const std::string& file) {
    Close();
    parent_ = parent;
    file_ = file;
}

void SoundChannel::Play() {
    Close();
    if (parent_ == nullptr || file_.empty())
        return;
    handle_ = parent_->Open(file_);
    parent_->Play(handle_);
    // Notices arrive after the media calls return, so these resets cannot wipe out news of the new
    // player. playing_ stays false until its play notice.
    ended_ = false;
    paused_ = false;
    failed_ = false;
}

void SoundChannel::TogglePause() {
    if (handle_ == 0 || parent_ == nullptr)
        return;
    if (paused_)
        parent_->Resume(handle_);
    else
        parent_->Pause(handle_);
}

void SoundChannel::Stop() {
    if (!closing_)
        Close();
}

// ended_ and failed_ survive, so how the last sound ended can still be asked, and parent_ and
// file_ stay for another Play.
void SoundChannel::Close() {
    if (handle_ == 0)
        return;
    closing_ = true;
    if (parent_ != nullptr)
        parent_->Close(handle_);
    handle_ = 0;
    // A closed player reports nothing more, so the flags are settled here.
    playing_ = false;
    paused_ = false;
    closing_ = false;
}

void SoundChannel::Reset() {
    Close();
    parent_ = nullptr;
    file_.clear();
    ended_ = false;
    failed_ = false;
}

bool SoundChannel::HandleNotice(const ModeNotice& notice, bool& endedNow) {
    endedNow = false;
    if (handle_ == 0 || notice.handle != handle_ || busy_)
        return false;
    busy_ = true;
    bool handled = false;
    switch (notice.mode) {
    case kModeStop:
        // Only a channel that has reported play can end, so a second stop changes nothing and
        // endedNow is true once per end.
        if (playing_) {
            ended_ = true;
            failed_ = notice.failed;
            playing_ = false;
            endedNow = true;
            handled = true;
        }
        break;
    case kModePlay:
        playing_ = true;
        ended_ = false;
        paused_ = false;
        handled = true;
        break;
    case kModePause:
        // playing_ stays true during a pause, which is why ResumeAfterImage tests both flags.
        paused_ = true;
        handled = true;
        break;
    default:
        break;
    }
    busy_ = false;
    return handled;
}

bool SoundChannel::Notify(const ModeNotice& notice) {
    bool endedNow = false;
    return HandleNotice(notice, endedNow);
}

void BackgroundSoundChannel::Assign(SoundMedia* parent, const std::string& file, bool repeat,
                                    bool pauseForImage) {
    SoundChannel::Assign(parent, file);
    repeat_ = repeat;
    pauseForImage_ = pauseForImage;
    assigned_ = true;
}

void BackgroundSoundChannel::Reset() {
    SoundChannel::Reset();
    repeat_ = false;
    pauseForImage_ = false;
    assigned_ = false;
}

void BackgroundSoundChannel::PauseForImage() {
    if (pauseForImage_ && handle_ != 0 && playing_ && !paused_)
        TogglePause();
}

void BackgroundSoundChannel::ResumeAfterImage() {
    if (pauseForImage_ && handle_ != 0 && playing_ && paused_)
        TogglePause();
}

bool BackgroundSoundChannel::Notify(const ModeNotice& notice) {
    bool endedNow = false;
    const bool handled = HandleNotice(notice, endedNow);
    if (endedNow) {
        // Play closes the finished player and opens one under a new handle, so late notices for
        // the old one no longer match.
        if (repeat_ && !failed_)
            Play();
        else
            Close();
    }
    return handled;
}

} // namespace sound
