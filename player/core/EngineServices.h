#pragma once
// What the show engine needs from the world around it. The window implements
// these with Qt; tests implement them with fakes that record every call.

#include "kit/core/Messages.h"
#include "kit/core/Rect.h"
#include "player/core/GuardDecision.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace player {

/// The window timer: SetTimer replaces a pending timer of the same id.
class AdvanceTimer {
public:
    virtual ~AdvanceTimer() = default;
    /// Returns the id of the armed timer (non-zero on success).
    virtual int SetTimer(int id, int milliseconds) = 0;
    virtual void KillTimer(int id) = 0;
};

/// Milliseconds since an arbitrary start; wraps like a 32-bit tick count.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual std::uint32_t Milliseconds() = 0;
};

/// The loaded form of one play-list entry, as the cache keeps it.
class ShowSlot {
public:
    virtual ~ShowSlot() = default;
    /// List index the slot was loaded for; -1 when loading failed.
    virtual int Index() const = 0;
    /// A video, or a picture that loaded.
    virtual bool Ok() const = 0;
    virtual bool IsVideo() const = 0;
    virtual const std::string& Path() const = 0;
};

class SlotLoader {
public:
    /// Where answers to Ask go: the ticket asked with, and the slot.
    using Delivery = std::function<void(std::uint64_t ticket, std::unique_ptr<ShowSlot> slot)>;

    virtual ~SlotLoader() = default;
    /// Loads one entry at once; always returns a slot, whose Index() is -1 on failure.
    virtual std::unique_ptr<ShowSlot> Load(int index, const std::string& path,
                                           const std::string& password) = 0;
    /// Asks for one entry; the slot comes through the delivery on the show's
    /// thread, later or before Ask returns. `onScreen`: the picture is
    /// wanted now, not read ahead. Loaders that decode elsewhere override
    /// this; the plain way loads at once.
    virtual void Ask(std::uint64_t ticket, int index, const std::string& path,
                     const std::string& password, bool onScreen) {
        (void)onScreen;
        Deliver(ticket, Load(index, path, password));
    }
    /// The answer to `ticket` is no longer wanted; it may still come and is
    /// then ignored.
    virtual void Cancel(std::uint64_t ticket) { (void)ticket; }
    void SetDelivery(Delivery delivery) { delivery_ = std::move(delivery); }
    /// True when loading `path` reads and decodes nothing on the show's
    /// thread (the picture was decoded ahead; asking may wait for that to
    /// end): no wait cursor then, and the show may start before the window's
    /// first paint.
    virtual bool AtHand(const std::string& path) const {
        (void)path;
        return false;
    }
    /// Why the last load of `path` failed, as a clause ("the picture is
    /// damaged or cut off"); empty when it did not fail or nobody knows.
    virtual std::string WhyRefused(const std::string& path) const {
        (void)path;
        return {};
    }

protected:
    void Deliver(std::uint64_t ticket, std::unique_ptr<ShowSlot> slot) {
        if (delivery_)
            delivery_(ticket, std::move(slot));
    }

private:
    Delivery delivery_;
};

/// The dialog values of Timer Settings.
struct TimerSettingsValues {
    bool timerOn = false;
    int seconds = 0;
    bool endlessLoop = false;
    bool pauseWithInfo = false;
};

/// The show window as the engine sees it.
class ShowHost {
public:
    virtual ~ShowHost() = default;
    /// Queues a command to the window itself (handled after the current event).
    virtual void PostCommand(int id) = 0;
    /// Asks the window to close as if its system menu had closed it.
    virtual void PostClose() = 0;
    /// Invalidates the picture and text areas and paints them at once.
    virtual void RepaintPicture() = 0;
    virtual void UpdateWindow() = 0;
    virtual void SetWaitCursor(bool wait) = 0;
    /// Buttons 1000 to 1004.
    virtual void EnableNavigationButtons(bool enable) = 0;
    virtual kit::Rect PictureArea() const = 0;
    virtual void ReleaseMouse() = 0;

    virtual kit::Messages& Messages() = 0;
    /// The password dialog; false when cancelled.
    virtual bool AskPassword(std::string& password) = 0;
    /// Timer Settings; false when cancelled. On OK `values` holds the validated input.
    virtual bool RunTimerSettings(TimerSettingsValues& values) = 0;

    /// Native frame size read from the video file's header.
    virtual bool VideoFrameSize(const std::string& path, int& width, int& height) = 0;
    /// Creates the video child window in `rect` and opens the file in it.
    virtual bool OpenVideo(const kit::Rect& rect, const std::string& path) = 0;
    virtual void PlayVideo() = 0;
    virtual void PauseVideo() = 0;
    virtual void RewindVideo() = 0;
    /// Closes the media and destroys the video child window.
    virtual void DestroyVideo() = 0;
    virtual void ShowVideoBar(const kit::Rect& video) = 0;
    virtual void HideVideoBar() = 0;
    /// A step with a transition is about to replace the picture on screen,
    /// which is still the engine's current slot: the window keeps what it shows.
    virtual void TransitionBegins() {}
};

/// Sounds paired with pictures (filled in by the show sound work).
class PictureSound {
public:
    virtual ~PictureSound() = default;
    virtual void Reset() = 0;
    /// Starts the sound that belongs to the entry with this picture path.
    virtual void StartFor(int index, const std::string& picturePath) = 0;
    virtual void StopAll() = 0;
};

/// The info text window (filled in by the info window work).
class InfoPanel {
public:
    virtual ~InfoPanel() = default;
    virtual void Reset() = 0;
    virtual bool IsOpen() const = 0;
    virtual void Open(const std::string& name, const std::string& text) = 0;
    virtual void Toggle() = 0;
    /// Shows the name and info text of the picture on screen (command 104/112).
    virtual void Refresh() = 0;
    virtual void Close() = 0;
    virtual void Destroy() = 0;
};

/// The print-screen guard binding.
class PrintGuard {
public:
    virtual ~PrintGuard() = default;
    /// Binds the guard library and installs its hook; anything but Hooked says
    /// why Print is not blocked.
    virtual GuardStatus Hook() = 0;
    /// Removes the hook and releases the library.
    virtual void Unhook() = 0;
};

class NullPictureSound final : public PictureSound {
public:
    void Reset() override {}
    void StartFor(int, const std::string&) override {}
    void StopAll() override {}
};

class NullInfoPanel final : public InfoPanel {
public:
    void Reset() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void Open(const std::string&, const std::string&) override { open_ = true; }
    void Toggle() override { open_ = !open_; }
    void Refresh() override {}
    void Close() override { open_ = false; }
    void Destroy() override { open_ = false; }

private:
    bool open_ = false;
};

/// For builds without the guard library binding: every hook fails, as when the
/// library is missing.
class MissingPrintGuard final : public PrintGuard {
public:
    GuardStatus Hook() override { return GuardStatus::LibraryMissing; }
    void Unhook() override {}
};

struct EngineServices {
    AdvanceTimer* timer = nullptr;
    TickClock* clock = nullptr;
    SlotLoader* loader = nullptr;
    ShowHost* host = nullptr;
    PictureSound* sound = nullptr;
    InfoPanel* info = nullptr;
    PrintGuard* guard = nullptr;
};

} // namespace player
