#pragma once
// The world of a show run on a virtual clock: an event queue, the window's
// periodic timer and a sound media layer whose players end when their files
// would have ended. Nothing waits; time jumps from one event to the next.

#include "player/core/EngineServices.h"
#include "player/sound/core/SoundMedia.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace publish {

struct SoundSpan;

class EventQueue {
public:
    using Action = std::function<void()>;
    using Id = std::uint64_t;

    std::int64_t Now() const { return now_; }
    /// Runs `action` at `when`; actions due at the same time run in the order given.
    Id At(std::int64_t when, Action action);
    /// Runs `action` after everything already due now: a posted message.
    Id Post(Action action) { return At(now_, std::move(action)); }
    void Cancel(Id id);
    /// Runs the earliest action; false when none is left.
    bool RunNext();

private:
    using Key = std::pair<std::int64_t, Id>;
    std::map<Key, Action> due_;
    std::map<Id, Key> keys_;
    std::int64_t now_ = 0;
    Id next_ = 1;
};

/// The show window's timer: it fires every interval until killed or set anew.
class VirtualTimer final : public player::AdvanceTimer {
public:
    VirtualTimer(EventQueue& queue, std::function<void(int)> fire)
        : queue_(queue), fire_(std::move(fire)) {}
    int SetTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;

private:
    void Arm(int id, int milliseconds);

    EventQueue& queue_;
    std::function<void(int)> fire_;
    std::map<int, EventQueue::Id> armed_;
};

/// Sound players that play in virtual time and write down what was heard.
class VirtualSoundMedia final : public sound::SoundMedia {
public:
    /// `durationMs` gives a file's playing time, negative when it cannot play.
    VirtualSoundMedia(EventQueue& queue, std::function<std::int64_t(const std::string&)> durationMs,
                      std::function<void(const sound::ModeNotice&)> notify,
                      std::vector<SoundSpan>& heard)
        : queue_(queue), durationMs_(std::move(durationMs)), notify_(std::move(notify)),
          heard_(heard) {}

    sound::MediaHandle Open(const std::string& file) override;
    void Play(sound::MediaHandle handle) override;
    void Pause(sound::MediaHandle handle) override;
    void Resume(sound::MediaHandle handle) override;
    void Close(sound::MediaHandle handle) override;
    /// Ends every stretch still sounding at the end of the video.
    void CutAll();

private:
    struct Player {
        std::string file;
        std::int64_t durationMs = 0;
        std::int64_t positionMs = 0; ///< where the file was when it last started
        std::int64_t since = -1;     ///< when it last started; -1 while silent
        EventQueue::Id end = 0;
    };
    void Start(sound::MediaHandle handle, Player& player);
    void Halt(Player& player);
    void Notice(sound::MediaHandle handle, int mode, bool failed = false);

    EventQueue& queue_;
    std::function<std::int64_t(const std::string&)> durationMs_;
    std::function<void(const sound::ModeNotice&)> notify_;
    std::vector<SoundSpan>& heard_;
    std::map<sound::MediaHandle, Player> players_;
    sound::MediaHandle nextHandle_ = 1;
};

} // namespace publish
