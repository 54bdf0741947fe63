#pragma once
// The media layer under the show's sound channels: one player per open sound,
// addressed by a handle, reporting its mode changes to the owner the way the
// sound windows of the original system did (play, pause, stop).

#include <cstdint>
#include <string>

namespace sound {

/// Identifies one open player; 0 is "none". A layer never reuses a handle, so a
/// late notice for a closed player can be told from one for its successor.
using MediaHandle = std::uint64_t;

/// Mode numbers as the show notifications carry them.
inline constexpr int kModeStop = 525;
inline constexpr int kModePlay = 526;
inline constexpr int kModePause = 529;

/// One mode change of one player, delivered to the owner after the call that
/// caused it has returned (never from inside a SoundMedia call).
struct ModeNotice {
    MediaHandle handle = 0;
    int mode = 0;
    /// A stop caused by a playback error (file missing, unreadable, no decoder).
    bool failed = false;
};

class SoundMedia {
public:
    virtual ~SoundMedia();
    /// Opens `file` in a new player; returns its handle, never 0. Errors of
    /// the file show up later as a failed stop notice after Play.
    virtual MediaHandle Open(const std::string& file) = 0;
    /// Plays from the start; reports kModePlay.
    virtual void Play(MediaHandle handle) = 0;
    /// Reports kModePause.
    virtual void Pause(MediaHandle handle) = 0;
    /// Continues where Pause left off; reports kModePlay.
    virtual void Resume(MediaHandle handle) = 0;
    /// Ends the player and silences it. No notice for the handle is delivered
    /// after this, not even one already on its way.
    virtual void Close(MediaHandle handle) = 0;
};

} // namespace sound
