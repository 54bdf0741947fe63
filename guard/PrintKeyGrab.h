#pragma once
// The X11 side of the guard: a connection of its own, a passive grab of the
// Print key on every root window, and a thread that answers the grabbed key
// events by emptying the clipboard selections.

#include <memory>
#include <thread>

struct _XDisplay;

namespace guard {

class PrintKeyGrab {
public:
    /// Connects, grabs Print with any modifier and starts answering it; null
    /// when there is no X server or another client already holds the key.
    static std::unique_ptr<PrintKeyGrab> Start();

    /// Releases the grab, closes the connection and joins the thread.
    ~PrintKeyGrab();
    PrintKeyGrab(const PrintKeyGrab&) = delete;
    PrintKeyGrab& operator=(const PrintKeyGrab&) = delete;

private:
    PrintKeyGrab(_XDisplay* display, unsigned char print, int wakeRead, int wakeWrite);

    // Used by the caller until the thread starts, then by the thread alone
    // until it is joined.
    _XDisplay* display_;
    unsigned char print_;
    int wakeRead_;
    int wakeWrite_;
    std::thread thread_;
};

} // namespace guard
