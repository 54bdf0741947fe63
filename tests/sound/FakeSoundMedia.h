#pragma once
// A media layer that behaves like the real one but runs only when the test
// says so: requests queue their mode notices, Deliver() hands them to the
// owner as the event loop would, and notices for closed players are dropped.

#include "player/sound/core/SoundMedia.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

class FakeSoundMedia final : public sound::SoundMedia {
public:
    sound::MediaHandle Open(const std::string& file) override {
        const sound::MediaHandle handle = ++lastHandle_;
        open_[handle] = file;
        opened.push_back(file);
        return handle;
    }
    void Play(sound::MediaHandle handle) override { Queue(handle, sound::kModePlay); }
    void Pause(sound::MediaHandle handle) override {
        calls.push_back("pause " + open_[handle]);
        Queue(handle, sound::kModePause);
    }
    void Resume(sound::MediaHandle handle) override {
        calls.push_back("resume " + open_[handle]);
        Queue(handle, sound::kModePlay);
    }
    void Close(sound::MediaHandle handle) override {
        calls.push_back("close " + open_[handle]);
        open_.erase(handle);
    }

    /// The player of `file` reaches its end (or fails) as the real layer reports it.
    void End(const std::string& file, bool failed = false) {
        for (const auto& [handle, name] : open_)
            if (name == file)
                Queue(handle, sound::kModeStop, failed);
    }
    /// Hands every queued notice to `owner`, including those queued meanwhile.
    void Deliver(const std::function<void(const sound::ModeNotice&)>& owner) {
        while (!queue_.empty()) {
            const sound::ModeNotice notice = queue_.front();
            queue_.pop_front();
            if (open_.count(notice.handle) != 0)
                owner(notice);
        }
    }
    bool IsOpen(const std::string& file) const {
        for (const auto& [handle, name] : open_)
            if (name == file)
                return true;
        return false;
    }
    std::size_t OpenCount() const { return open_.size(); }

    std::vector<std::string> opened;
    std::vector<std::string> calls;

private:
    void Queue(sound::MediaHandle handle, int mode, bool failed = false) {
        queue_.push_back({handle, mode, failed});
    }

    sound::MediaHandle lastHandle_ = 0;
    std::map<sound::MediaHandle, std::string> open_;
    std::deque<sound::ModeNotice> queue_;
};

} // namespace testing_support
