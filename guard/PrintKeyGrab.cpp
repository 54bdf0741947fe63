#include "guard/PrintKeyGrab.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <unistd.h>

namespace guard {
namespace {

// Xlib keeps one error handler per process, shared with every other
// connection the host program may have. Ours is installed only for the round
// trip of a grab, and errors of other connections go on to the handler that
// was there before.
std::mutex grabLock;
std::atomic<Display*> grabDisplay{nullptr};
std::atomic<bool> grabRefused{false};
XErrorHandler previousHandler = nullptr;

int OnGrabError(Display* display, XErrorEvent* error) {
    if (display == grabDisplay.load()) {
        // BadAccess: another client already grabs this key with some modifier.
        grabRefused = true;
        return 0;
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

void Ungrab(Display* display, KeyCode code) {
    for (int screen = 0; screen < ScreenCount(display); ++screen)
        XUngrabKey(display, code, AnyModifier, RootWindow(display, screen));
}

// True when the key is ours on every screen; a refused grab is undone whole.
bool Grab(Display* display, KeyCode code) {
    std::lock_guard<std::mutex> lock(grabLock);
    XSync(display, False);
    grabDisplay = display;
    grabRefused = false;
    previousHandler = XSetErrorHandler(OnGrabError);
    for (int screen = 0; screen < ScreenCount(display); ++screen)
        XGrabKey(display, code, AnyModifier, RootWindow(display, screen), False, GrabModeAsync,
                 GrabModeAsync);
    XSync(display, False);
    const bool refused = grabRefused;
    if (refused) {
        // Screens where it did succeed: a half-held key helps no one.
        Ungrab(display, code);
        XSync(display, False);
    }
    XSetErrorHandler(previousHandler);
    grabDisplay = nullptr;
    return !refused;
}

// Every key code whose symbols include Print: the usual keymap has two.
std::vector<KeyCode> PrintKeyCodes(Display* display) {
    int first = 0, last = 0;
    XDisplayKeycodes(display, &first, &last);
    int perCode = 0;
    KeySym* symbols =
        XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
    std::vector<KeyCode> codes;
    if (symbols == nullptr)
        return codes;
    for (int code = first; code <= last; ++code) {
        const KeySym* row = symbols + static_cast<long>(code - first) * perCode;
        if (std::find(row, row + perCode, static_cast<KeySym>(XK_Print)) != row + perCode)
            codes.push_back(static_cast<KeyCode>(code));
    }
    XFree(symbols);
    return codes;
}

// Raw key events reach a root window even while another client holds the key.
bool SelectRawKeys(Display* display, int* opcode) {
    int event = 0, error = 0;
    if (!XQueryExtension(display, "XInputExtension", opcode, &event, &error))
        return false;
    int major = 2, minor = 2;
    if (XIQueryVersion(display, &major, &minor) != Success)
        return false;
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(mask, XI_RawKeyPress);
    XISetMask(mask, XI_RawKeyRelease);
    XIEventMask events{XIAllDevices, static_cast<int>(sizeof mask), mask};
    for (int screen = 0; screen < ScreenCount(display); ++screen)
        XISelectEvents(display, RootWindow(display, screen), &events, 1);
    XSync(display, False);
    return true;
}

// A busy X server turns connections away for a moment (EAGAIN from a full
// listen queue); a show must not lose its guard to that.
Display* OpenDisplay() {
    const char* name = std::getenv("DISPLAY");
    for (int attempt = 0; name != nullptr && *name != '\0' && attempt < 20; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr))
            return display;
        if (errno != EAGAIN)
            break;
        usleep(25000);
    }
    return nullptr;
}

void EmptySelections(Display* display, Atom clipboard) {
    // CLIPBOARD before PRIMARY: once PRIMARY's owner hears it lost the
    // selection, the server has already emptied CLIPBOARD as well.
    XSetSelectionOwner(display, clipboard, None, CurrentTime);
    XSetSelectionOwner(display, XA_PRIMARY, None, CurrentTime);
    XFlush(display);
}

} // namespace

PrintKeyGrab::PrintKeyGrab(Display* display, int wakeRead, int wakeWrite)
    : display_(display), wakeRead_(wakeRead), wakeWrite_(wakeWrite) {}

bool PrintKeyGrab::IsPrint(unsigned keycode) const {
    return std::find(printCodes_.begin(), printCodes_.end(), keycode) != printCodes_.end();
}

bool PrintKeyGrab::FollowKeymap() {
    const std::vector<KeyCode> codes = PrintKeyCodes(display_);
    for (KeyCode code : grabbed_) {
        if (std::find(codes.begin(), codes.end(), code) == codes.end())
            Ungrab(display_, code);
    }
    std::vector<unsigned char> grabbed;
    bool watched = true;
    for (KeyCode code : codes) {
        const bool held = std::find(grabbed_.begin(), grabbed_.end(), code) != grabbed_.end();
        if (held || Grab(display_, code))
            grabbed.push_back(code);
        else if (inputOpcode_ < 0)
            watched = false; // held by another client, and nothing else tells us of it
    }
    XSync(display_, False);
    printCodes_.assign(codes.begin(), codes.end());
    grabbed_ = std::move(grabbed);
    return !codes.empty() && watched;
}

// Connecting and grabbing happen on the caller's thread so that GLHook can
// report the outcome at once; the thread only takes the connection over once
// the key is guarded.
std::unique_ptr<PrintKeyGrab> PrintKeyGrab::Start() {
    Display* display = OpenDisplay();
    if (display == nullptr)
        return nullptr;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        XCloseDisplay(display);
        return nullptr;
    }
    std::unique_ptr<PrintKeyGrab> grab(new PrintKeyGrab(display, pipeEnds[0], pipeEnds[1]));
    if (!SelectRawKeys(display, &grab->inputOpcode_))
        grab->inputOpcode_ = -1;
    // A new keyboard or keymap may move Print: core MappingNotify comes
    // unasked, Xkb's notifications are selected.
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (XkbQueryExtension(display, &opcode, &grab->xkbEventBase_, &error, &major, &minor)) {
        const unsigned long events = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
        XkbSelectEvents(display, XkbUseCoreKbd, events, events);
    } else {
        grab->xkbEventBase_ = -1;
    }
    if (!grab->FollowKeymap())
        return nullptr;
    grab->thread_ = std::thread(&PrintKeyGrab::Serve, grab.get());
    return grab;
}

// Answers Print until a byte arrives on the wake-up pipe.
void PrintKeyGrab::Serve() {
    const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
    pollfd watched[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    for (;;) {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            // Press, release and auto-repeat alike: a screenshot tool may act
            // on any of them.
            if ((event.type == KeyPress || event.type == KeyRelease) &&
                IsPrint(event.xkey.keycode)) {
                EmptySelections(display_, clipboard);
            } else if (event.type == GenericEvent && event.xcookie.extension == inputOpcode_ &&
                       XGetEventData(display_, &event.xcookie)) {
                const auto* raw = static_cast<const XIRawEvent*>(event.xcookie.data);
                const bool print = IsPrint(static_cast<unsigned>(raw->detail));
                XFreeEventData(display_, &event.xcookie);
                if (print)
                    EmptySelections(display_, clipboard);
            } else if (event.type == MappingNotify) {
                XRefreshKeyboardMapping(&event.xmapping);
                if (event.xmapping.request == MappingKeyboard)
                    FollowKeymap();
            } else if (xkbEventBase_ >= 0 && event.type == xkbEventBase_) {
                const auto& xkb = reinterpret_cast<const XkbAnyEvent&>(event);
                if (xkb.xkb_type == XkbNewKeyboardNotify || xkb.xkb_type == XkbMapNotify)
                    FollowKeymap();
            }
        }
        if (poll(watched, 2, -1) < 0 && errno != EINTR)
            return;
        if (watched[1].revents != 0)
            return;
    }
}

PrintKeyGrab::~PrintKeyGrab() {
    if (thread_.joinable()) {
        const char wake = 1;
        while (write(wakeWrite_, &wake, 1) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    for (KeyCode code : grabbed_)
        Ungrab(display_, code);
    XSync(display_, False);
    XCloseDisplay(display_);
    close(wakeRead_);
    close(wakeWrite_);
}

} // namespace guard
