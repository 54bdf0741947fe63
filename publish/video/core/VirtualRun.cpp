#include "publish/video/core/VirtualRun.h"

#include "publish/video/core/VideoTimeline.h"

namespace publish {

EventQueue::Id EventQueue::At(std::int64_t when, Action action) {
    const Id id = next_++;
    // A time already past becomes now, so the clock cannot run backwards. The rising id in the key
    // keeps actions of one moment in order: ids 4 and 5, both due at 5000, run as 4, then 5.
    const Key key{std::max(when, now_), id};
    due_.emplace(key, std::move(action));
    keys_.emplace(id, key);
    return id;
}

void EventQueue::Cancel(Id id) {
    const auto found = keys_.find(id);
    if (found == keys_.end())
        return;
    due_.erase(found->second);
    keys_.erase(found);
}

bool EventQueue::RunNext() {
    if (due_.empty())
        return false;
    auto first = due_.begin();
    now_ = first->first.first;
    // Taken out of both maps before it runs, so the action may add or cancel events, and a Cancel
    // of its own id does nothing.
    Action action = std::move(first->second);
    keys_.erase(first->first.second);
    due_.erase(first);
    action();
    return true;
}

int VirtualTimer::SetTimer(int id, int milliseconds) {
    KillTimer(id);
    Arm(id, milliseconds);
    return id;
}

void VirtualTimer::KillTimer(int id) {
    const auto found = armed_.find(id);
    if (found == armed_.end())
        return;
    queue_.Cancel(found->second);
    armed_.erase(found);
}

void VirtualTimer::Arm(int id, int milliseconds) {
    armed_[id] = queue_.At(queue_.Now() + milliseconds, [this, id, milliseconds] {
        // A window timer keeps firing until it is killed; the handler may
        // replace it with another interval.
        Arm(id, milliseconds);
        // Comes after Arm, so that a KillTimer or SetTimer called by the handler finds the next
        // tick and cancels it.
        fire_(id);
    });
}

sound::MediaHandle VirtualSoundMedia::Open(const std::string& file) {
    const sound::MediaHandle handle = nextHandle_++;
    Player& player = players_[handle];
    player.file = file;
    // A file that cannot play still gets a handle; the failure is reported only when Start is
    // called.
    player.durationMs = durationMs_(file);
    return handle;
}

void VirtualSoundMedia::Play(sound::MediaHandle handle) {
    const auto found = players_.find(handle);
    if (found == players_.end())
        return;
    // Halt comes first: it writes down the old stretch from the old position, which is then reset.
    Halt(found->second);
    found->second.positionMs = 0;
    Start(handle, found->second);
}

void VirtualSoundMedia::Pause(sound::MediaHandle handle) {
    const auto found = players_.find(handle);
    if (found == players_.end())
        return;
    Halt(found->second);
    Notice(handle, sound::kModePause);
}

void VirtualSoundMedia::Resume(sound::MediaHandle handle) {
    const auto found = players_.find(handle);
    if (found == players_.end() || found->second.since >= 0)
        return;
    Start(handle, found->second);
}

void VirtualSoundMedia::Close(sound::MediaHandle handle) {
    const auto found = players_.find(handle);
    if (found == players_.end())
        return;
    Halt(found->second);
    players_.erase(found);
}

void VirtualSoundMedia::CutAll() {
    for (auto& [handle, player] : players_)
        Halt(player);
}

void VirtualSoundMedia::Start(sound::MediaHandle handle, Player& player) {
    if (player.durationMs < 0) {
        // As the real players do: Play reports playing, the error a stop after
        // it (a channel takes a stop only from a playing player, so without the
        // first a class B sound would hold its picture for ever).
        Notice(handle, sound::kModePlay);
        Notice(handle, sound::kModeStop, true);
        return;
    }
    player.since = queue_.Now();
    Notice(handle, sound::kModePlay);
    const std::int64_t left = std::max<std::int64_t>(0, player.durationMs - player.positionMs);
    player.end = queue_.At(queue_.Now() + left, [this, handle] {
        const auto found = players_.find(handle);
        if (found == players_.end())
            return;
        found->second.end = 0;
        Halt(found->second);
        Notice(handle, sound::kModeStop);
    });
}

void VirtualSoundMedia::Halt(Player& player) {
    if (player.end != 0) {
        queue_.Cancel(player.end);
        player.end = 0;
    }
    if (player.since < 0)
        return;
    const std::int64_t now = queue_.Now();
    // A stretch from 5000 to 8000 that began 4000 ms into the file is written with offset 4000 and
    // leaves the position at 7000. A stretch of no length is not written.
    if (now > player.since)
        heard_.push_back({player.file, player.since, now, player.positionMs});
    player.positionMs += now - player.since;
    player.since = -1;
}

void VirtualSoundMedia::Notice(sound::MediaHandle handle, int mode, bool failed) {
    // The media layer reports after the call that caused the change returns.
    queue_.Post([this, handle, mode, failed] {
        if (players_.count(handle) != 0) // none after Close, as the real layer promises
            notify_({handle, mode, failed});
    });
}

} // namespace publish
