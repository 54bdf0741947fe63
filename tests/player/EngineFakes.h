/*
 * Each fake implements one of the player's service interfaces, and FakeServices hands the
 * addresses of its seven members to the engine as one bundle. The fakes keep what they are asked
 * in public vectors, counters and flags for a test to read back, while other public fields are set
 * beforehand to choose the answers. Nothing moves on by itself: time changes when a test writes
 * FakeClock::now, posted commands wait in RecordingHost::queue, and with answerLater set, pictures
 * wait for FakeLoader::Answer.
 */
#pragma once
// Fakes for driving the show engine without a window: a timer that only
// records, a hand-set clock, a loader that decodes nothing and a host that
// writes every request into a log.

#include "player/core/EngineServices.h"
#include "player/core/ShowEngine.h"
#include "tests/support/ScriptedMessages.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace player_test {

class FakeTimer final : public player::AdvanceTimer {
public:
    // Setting an id again replaces its interval, while calls keeps both: 3000 and then 500 leaves
    // pending at 500 and logs "set 3000", "set 500".
    int SetTimer(int id, int ms) override {
        calls.push_back("set " + std::to_string(ms));
        pending[id] = ms;
        return id;
    }
    // Logged even when the id is not pending, where the erase does nothing.
    void KillTimer(int id) override {
        calls.push_back("kill");
        pending.erase(id);
    }
    bool Armed() const { return pending.count(player::kAdvanceTimerId) != 0; }
    // -1 means not armed, which keeps it apart from an interval of 0 ms.
    int ArmedMs() const { return Armed() ? pending.at(player::kAdvanceTimerId) : -1; }

    // Interval in ms by timer id. No timer fires here, so an entry stays until KillTimer takes it
    // out.
    std::map<int, int> pending;
    std::vector<std::string> calls;
};

class FakeClock final : public player::TickClock {
public:
    std::uint32_t Milliseconds() override { return now; }
    std::uint32_t now = 50000;
};

class FakeSlot final : public player::ShowSlot {
public:
    FakeSlot(int index, std::string path, bool video)
        : index_(index), path_(std::move(path)), video_(video) {}
    int Index() const override { return index_; }
    // A failed load is marked by index -1 alone; the slot still knows its path and whether it is a
    // video.
    bool Ok() const override { return index_ != -1; }
    bool IsVideo() const override { return video_; }
    const std::string& Path() const override { return path_; }

private:
    int index_;
    std::string path_;
    bool video_;
};

class FakeLoader final : public player::SlotLoader {
public:
    struct Request {
        int index;
        std::string path;
        std::string password;
    };
    // Never returns null: a failure is a slot with index -1. With "a.avi" in failing, loading
    // entry 2 from "show/a.avi" gives index -1 and IsVideo() true.
    std::unique_ptr<player::ShowSlot> Load(int index, const std::string& path,
                                           const std::string& password) override {
        loads.push_back({index, path, password});
        // Runs after the request is recorded and before failing is looked up, so the hook sees
        // this load in loads and can still change its outcome.
        if (duringLoad)
            duringLoad();
        // Case counts, and the match may be anywhere in the path: "x.AVI" is taken for a picture.
        const bool video = path.find(".avi") != std::string::npos;
        const bool fails = failing.count(FileName(path)) != 0;
        return std::make_unique<FakeSlot>(fails ? -1 : index, path, video);
    }
    // "show/a.jpg" gives "a.jpg", and a path without a slash comes back whole. The names in
    // failing and atHand must be in this short form to match.
    static std::string FileName(const std::string& path) {
        const auto slash = path.find_last_of('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
    bool AtHand(const std::string& path) const override {
        return atHand.count(FileName(path)) != 0;
    }
    std::string WhyRefused(const std::string& path) const override {
        return failing.count(FileName(path)) ? "the picture is damaged or cut off" : "";
    }
    std::vector<int> LoadedIndexes() const {
        std::vector<int> out;
        for (const auto& l : loads)
            out.push_back(l.index);
        return out;
    }

    /// The worker's way: asks are kept until the test answers them.
    struct Asked {
        std::uint64_t ticket;
        int index;
        std::string path;
        bool onScreen;
    };
    // The password is not kept for a later answer, so Answer loads with an empty one and loads
    // shows it that way.
    void Ask(std::uint64_t ticket, int index, const std::string& path, const std::string& password,
             bool onScreen) override {
        if (!answerLater) {
            // The qualified name picks the base class's version; a plain Ask would call this
            // override again without end.
            SlotLoader::Ask(ticket, index, path, password, onScreen);
            return;
        }
        asked.push_back({ticket, index, path, onScreen});
    }
    // Only notes the ticket. The ask stays in asked, so a test can still answer it and see how a
    // late delivery is treated.
    void Cancel(std::uint64_t ticket) override { cancelled.insert(ticket); }
    /// Answers the latest ask for entry `index`, decoded or failed as
    /// `failing` says; false when there is none.
    bool Answer(int index) {
        for (auto it = asked.rbegin(); it != asked.rend(); ++it) {
            if (it->index != index)
                continue;
            // Copied because the erase destroys the element, and the ask must be gone before
            // Deliver, which may lead to new asks.
            const Asked a = *it;
            // A reverse iterator's base() is one past its element, hence the step: for the element
            // at position 1, it.base() is position 2 and next(it).base() is position 1.
            asked.erase(std::next(it).base());
            Deliver(a.ticket, Load(a.index, a.path, {}));
            return true;
        }
        return false;
    }
    /// The latest ask for entry `index`, or null.
    const Asked* LatestAsk(int index) const {
        // Searches from the back, so a repeated ask for an entry hides the older one. The pointer
        // leads into asked and is good only until that vector changes.
        for (auto it = asked.rbegin(); it != asked.rend(); ++it)
            if (it->index == index)
                return &*it;
        return nullptr;
    }

    bool answerLater = false;
    std::vector<Asked> asked;
    std::set<std::uint64_t> cancelled;
    std::vector<Request> loads;
    std::set<std::string> failing;
    /// Names the loader has decoded ahead.
    std::set<std::string> atHand;
    std::function<void()> duringLoad;
};

class RecordingHost final : public player::ShowHost {
public:
    void PostCommand(int id) override {
        log.push_back("post " + std::to_string(id));
        // The command is not run here; it waits until a test takes it from the queue.
        queue.push_back(id);
    }
    void PostClose() override { log.push_back("close"); }
    void RepaintPicture() override {
        log.push_back("repaint");
        needsPaint = true;
    }
    void UpdateWindow() override { log.push_back("update"); }
    void SetWaitCursor(bool wait) override { log.push_back(wait ? "wait" : "arrow"); }
    void EnableNavigationButtons(bool enable) override {
        log.push_back(enable ? "nav on" : "nav off");
    }
    kit::Rect PictureArea() const override { return area; }
    void ReleaseMouse() override { log.push_back("release mouse"); }
    kit::Messages& Messages() override { return messages; }
    bool AskPassword(std::string& password) override {
        log.push_back("ask password");
        // Filled in even when passwordOk is false, so the return value alone tells whether the
        // password counts.
        password = typedPassword;
        return passwordOk;
    }
    bool RunTimerSettings(player::TimerSettingsValues& values) override {
        log.push_back("timer settings");
        // Copied before timerDialog can change the values, so it holds what the engine offered.
        // With no timerDialog set, the call returns false and leaves the values alone.
        shownTimerValues = values;
        if (!timerDialog)
            return false;
        return timerDialog(values);
    }
    bool VideoFrameSize(const std::string&, int& w, int& h) override {
        // On failure w and h stay as the caller had them.
        if (!videoHeaderOk)
            return false;
        w = videoWidth;
        h = videoHeight;
        return true;
    }
    bool OpenVideo(const kit::Rect& rect, const std::string& path) override {
        // The bare file name keeps the entry independent of the test's folder. An attempt is
        // logged even when videoOpens makes it fail.
        log.push_back("open video " + FakeLoader::FileName(path));
        videoRect = rect;
        return videoOpens;
    }
    void PlayVideo() override { log.push_back("play video"); }
    void PauseVideo() override { log.push_back("pause video"); }
    void RewindVideo() override { log.push_back("rewind video"); }
    void DestroyVideo() override { log.push_back("destroy video"); }
    void ShowVideoBar(const kit::Rect&) override { log.push_back("show bar"); }
    void HideVideoBar() override { log.push_back("hide bar"); }
    void TransitionBegins() override {
        log.push_back("transition begins");
        ++transitionsBegun;
    }
    int transitionsBegun = 0;

    // Compares whole entries: "open video" does not find "open video a.avi". Order and repeats can
    // be checked only in log itself.
    bool Logged(const std::string& entry) const {
        for (const auto& e : log)
            if (e == entry)
                return true;
        return false;
    }

    std::vector<std::string> log;
    std::deque<int> queue;
    bool needsPaint = false;
    testing_support::ScriptedMessages messages;
    kit::Rect area{13, 13, 787, 567};
    std::string typedPassword = "typed";
    bool passwordOk = true;
    std::function<bool(player::TimerSettingsValues&)> timerDialog;
    player::TimerSettingsValues shownTimerValues;
    bool videoHeaderOk = true;
    int videoWidth = 320;
    int videoHeight = 240;
    bool videoOpens = true;
    kit::Rect videoRect;
};

class RecordingSound final : public player::PictureSound {
public:
    // Leaves started and stopped alone, so the record covers the time before a reset too.
    void Reset() override {}
    void StartFor(int index, const std::string&) override { started.push_back(index); }
    void StopAll() override { stopped = true; }
    std::vector<int> started;
    bool stopped = false;
};

class RecordingInfo final : public player::InfoPanel {
public:
    void Reset() override { open = false; }
    bool IsOpen() const override { return open; }
    void Open(const std::string&, const std::string&) override {
        open = true;
        // Counts calls of Open only; a Toggle that opens the panel changes open but not this
        // number.
        ++opened;
    }
    void Toggle() override { open = !open; }
    void Refresh() override { ++refreshed; }
    void Close() override { open = false; }
    void Destroy() override {
        open = false;
        destroyed = true;
    }
    int refreshed = 0;
    bool open = false;
    int opened = 0;
    bool destroyed = false;
};

class FakeGuard final : public player::PrintGuard {
public:
    player::GuardStatus Hook() override {
        // Counts attempts, including those answered with a status other than Hooked.
        ++hooks;
        return status;
    }
    void Unhook() override { ++unhooks; }
    player::GuardStatus status = player::GuardStatus::Hooked;
    int hooks = 0;
    int unhooks = 0;
};

/// One of each fake, as a show window provides them.
struct FakeServices {
    // The order must match the members of EngineServices. The pointers lead into this object, so
    // it has to outlive the engine and stay where it is.
    player::EngineServices All() { return {&timer, &clock, &loader, &host, &sound, &info, &guard}; }

    FakeTimer timer;
    FakeClock clock;
    FakeLoader loader;
    RecordingHost host;
    RecordingSound sound;
    RecordingInfo info;
    FakeGuard guard;
};

} // namespace player_test
