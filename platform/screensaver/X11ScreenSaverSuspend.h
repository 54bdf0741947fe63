#pragma once
// The X server's own screen saver (and display power saving) suspended on
// the application's X connection. The server lifts it when the connection
// goes, so a crashed program leaves nothing suspended.

#include <memory>

namespace platform {

class X11ScreenSaverSuspend {
public:
    /// Null when the program does not run on an X server with the extension.
    static std::unique_ptr<X11ScreenSaverSuspend> Open();
    ~X11ScreenSaverSuspend();

    void Suspend(bool suspended);

private:
    explicit X11ScreenSaverSuspend(void* display) : display_(display) {}

    void* display_;
    bool suspended_ = false;
};

} // namespace platform
