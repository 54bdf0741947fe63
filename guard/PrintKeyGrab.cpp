#include "guard/PrintKeyGrab.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace guard {
namespace {

// Xlib keeps one error handler per process, shared with every other
// connection the host program may have. Ours is installed only for the round
// trip of the grab, and errors of other connections go on to the handler that
// was there before.
std::atomic<Display*> grabDisplay{nullptr};
std::atomic<bool> grabRefused{false};
XErrorHandler previousHandler = nullptr;

int OnGrabError(Display* display, XErrorEvent* error) {
    if (display == grabDisplay.load()) {
        // BadAccess: another client already grabs Print with some modifier.
        grabRefused = true;
        return 0;
    }
    return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

bool GrabPrint(Display* display, KeyCode print) {
    XSync(display, False);
    grabDisplay = display;
    grabRefused = false;
    previousHandler = XSetErrorHandler(OnGrabError);
    for (int screen = 0; screen < ScreenCount(display); ++screen)
        XGrabKey(display, print, AnyModifier, RootWindow(display, screen), False, GrabModeAsync,
                 GrabModeAsync);
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    grabDisplay = nullptr;
    return !grabRefused;
}

void ReleasePrint(Display* display, KeyCode print) {
    for (int screen = 0; screen < ScreenCount(display); ++screen)
        XUngrabKey(display, print, AnyModifier, RootWindow(display, screen));
    XSync(display, False);
}

void EmptySelections(Display* display, Atom clipboard) {
    // CLIPBOARD before PRIMARY: once PRIMARY's owner hears it lost the
    // selection, the server has already emptied CLIPBOARD as well.
    XSetSelectionOwner(display, clipboard, None, CurrentTime);
    XSetSelectionOwner(display, XA_PRIMARY, None, CurrentTime);
    XFlush(display);
}

// Answers grabbed key events until a byte arrives on the wake-up pipe.
void Serve(Display* display, KeyCode print, int wakeRead) {
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    pollfd watched[2] = {{ConnectionNumber(display), POLLIN, 0}, {wakeRead, POLLIN, 0}};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // Press, release and auto-repeat alike: a screenshot tool may act
            // on any of them.
            if ((event.type == KeyPress || event.type == KeyRelease) && event.xkey.keycode == print)
                EmptySelections(display, clipboard);
        }
        if (poll(watched, 2, -1) < 0 && errno != EINTR)
            return;
        if (watched[1].revents != 0)
            return;
    }
}

} // namespace

PrintKeyGrab::PrintKeyGrab(Display* display, KeyCode print, int wakeRead, int wakeWrite)
    : display_(display), print_(print), wakeRead_(wakeRead), wakeWrite_(wakeWrite) {}

// Connecting and grabbing happen on the caller's thread so that GLHook can
// report the outcome at once; the thread only takes the connection over once
// the key is held.
std::unique_ptr<PrintKeyGrab> PrintKeyGrab::Start() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return nullptr;
    // Keycode 0 would be AnyKey to XGrabKey: a keymap without Print grabs nothing.
    const KeyCode print = XKeysymToKeycode(display, XK_Print);
    int pipeEnds[2];
    if (print == 0 || !GrabPrint(display, print) || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        XCloseDisplay(display);
        return nullptr;
    }
    std::unique_ptr<PrintKeyGrab> grab(new PrintKeyGrab(display, print, pipeEnds[0], pipeEnds[1]));
    grab->thread_ = std::thread(Serve, display, print, grab->wakeRead_);
    return grab;
}

PrintKeyGrab::~PrintKeyGrab() {
    if (thread_.joinable()) {
        const char wake = 1;
        while (write(wakeWrite_, &wake, 1) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    ReleasePrint(display_, print_);
    XCloseDisplay(display_);
    close(wakeRead_);
    close(wakeWrite_);
}

} // namespace guard
