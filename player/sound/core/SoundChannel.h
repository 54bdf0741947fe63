#pragma once
// One sound file played by one media player, and the background variant that
// repeats or pauses for image sounds. The channel's flags follow the mode
// notices of its player, not the requests sent to it.

#include "player/sound/core/SoundMedia.h"

#include <string>

namespace sound {

class SoundChannel {
public:
    virtual ~SoundChannel();

    /// Closes an open player, then keeps the media layer and the file for Play.
    void Assign(SoundMedia* parent, const std::string& file);
    /// Closes an open player and, with a layer and a file, opens a new one and
    /// plays it from the start.
    void Play();
    /// Resumes when paused, else pauses.
    void TogglePause();
    /// Closes the player unless it is being closed already.
    void Stop();
    /// Closes the player and forgets it.
    void Close();
    /// Closes the player and forgets the file and every flag.
    virtual void Reset();
    /// Handles a mode notice of the channel's own player; false when the notice
    /// is not for it or the mode means nothing to it.
    virtual bool Notify(const ModeNotice& notice);

    bool IsOpen() const { return handle_ != 0; }
    MediaHandle Handle() const { return handle_; }
    const std::string& File() const { return file_; }
    bool Playing() const { return playing_; }
    bool Paused() const { return paused_; }
    bool Ended() const { return ended_; }
    /// The last end came from a playback error rather than the end of the file.
    bool Failed() const { return failed_; }

protected:
    /// The shared part of Notify: updates the flags; `endedNow` tells whether
    /// this notice turned a playing channel into an ended one.
    bool HandleNotice(const ModeNotice& notice, bool& endedNow);

    SoundMedia* parent_ = nullptr;
    std::string file_;
    MediaHandle handle_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool ended_ = false;
    bool failed_ = false;
    bool closing_ = false;
    bool busy_ = false;
};

class BackgroundSoundChannel final : public SoundChannel {
public:
    /// As SoundChannel::Assign, and remembers the repeat and pause rules.
    void Assign(SoundMedia* parent, const std::string& file, bool repeat, bool pauseForImage);
    /// Pauses a playing background while an image sound plays (pause rule on).
    void PauseForImage();
    /// Resumes a background paused for an image sound (pause rule on).
    void ResumeAfterImage();
    /// As SoundChannel::Notify; an end then restarts the file (repeat on) or
    /// closes the channel. A file that failed to play is not restarted: it
    /// would fail again at once, for ever.
    bool Notify(const ModeNotice& notice) override;
    void Reset() override;

    bool Assigned() const { return assigned_; }
    bool Repeat() const { return repeat_; }
    bool PauseForImageSound() const { return pauseForImage_; }

private:
    bool repeat_ = false;
    bool pauseForImage_ = false;
    bool assigned_ = false;
};

} // namespace sound
