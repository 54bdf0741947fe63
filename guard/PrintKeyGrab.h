#pragma once
// The X11 side of the guard: a connection of its own, a passive grab of every
// key code that carries Print on every root window where no other client holds
// it, XInput2 raw key events for the key codes another client (a desktop's
// screenshot tool) already grabs, and a thread that answers every Print by
// emptying the clipboard selections. The key codes follow keymap changes.

#include <memory>
#include <thread>
#include <vector>

struct _XDisplay;

namespace guard {

class PrintKeyGrab {
public:
    /// Connects, grabs what it can and starts answering Print; null when there
    /// is no X server, no Print key, or Print is held by another client and
    /// the server has no raw key events to watch it by.
    static std::unique_ptr<PrintKeyGrab> Start();

    /// Releases the grabs, closes the connection and joins the thread.
    ~PrintKeyGrab();
    PrintKeyGrab(const PrintKeyGrab&) = delete;
    PrintKeyGrab& operator=(const PrintKeyGrab&) = delete;

private:
    PrintKeyGrab(_XDisplay* display, int wakeRead, int wakeWrite);
    void Serve();
    /// Looks up the key codes of Print afresh and grabs the new ones; false
    /// when one of them is held elsewhere and raw events cannot stand in.
    bool FollowKeymap();
    bool IsPrint(unsigned keycode) const;

    // Used by the caller until the thread starts, then by the thread alone
    // until it is joined.
    _XDisplay* display_;
    int wakeRead_;
    int wakeWrite_;
    int inputOpcode_ = -1; // XInput2's major opcode when raw key events are selected
    int xkbEventBase_ = -1;
    std::vector<unsigned char> printCodes_;
    std::vector<unsigned char> grabbed_;
    std::thread thread_;
};

} // namespace guard
