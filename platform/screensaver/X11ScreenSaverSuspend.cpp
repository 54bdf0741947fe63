/*
 * Turns the X server's screen saver off and on again over the X connection Qt already holds, which
 * is borrowed and not closed here.
 */
#include "platform/screensaver/X11ScreenSaverSuspend.h"

#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace platform {

std::unique_ptr<X11ScreenSaverSuspend> X11ScreenSaverSuspend::Open() {
    // The interface is null on another Qt platform such as Wayland, and qGuiApp is null before the
    // application object exists; both end as no display.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return nullptr;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // Suspending came with version 1.1 of the extension.
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase) ||
        !XScreenSaverQueryVersion(display, &major, &minor) || major < 1 ||
        (major == 1 && minor < 1))
        return nullptr;
    return std::unique_ptr<X11ScreenSaverSuspend>(new X11ScreenSaverSuspend(display));
}

X11ScreenSaverSuspend::~X11ScreenSaverSuspend() {
    if (suspended_)
        Suspend(false);
}

void X11ScreenSaverSuspend::Suspend(bool suspended) {
    auto* display = static_cast<Display*>(display_);
    XScreenSaverSuspend(display, suspended ? True : False);
    // Xlib only queues the request, so without the flush it could wait for some later call.
    XFlush(display);
    suspended_ = suspended;
}

} // namespace platform
