#pragma once
// Which desktop session the programs run in and which Qt platform they start
// on. The suite places its windows itself (the show at its computed rectangle,
// the info window beside it), which a Wayland compositor does not allow its
// own clients; through Xwayland the same windows are X11 windows and keep
// their places. So where both displays exist, the X11 platform is chosen,
// unless the user named a platform.

#include <string>
#include <vector>

namespace kit {

/// The environment variables the choice depends on; empty means unset.
struct DisplayEnvironment {
    std::string display;        ///< DISPLAY
    std::string waylandDisplay; ///< WAYLAND_DISPLAY
    std::string sessionType;    ///< XDG_SESSION_TYPE
    std::string qtPlatform;     ///< QT_QPA_PLATFORM

    /// The values of the running process.
    static DisplayEnvironment FromProcess();
};

struct PlatformChoice {
    /// Value for QT_QPA_PLATFORM before the first Qt object; empty leaves it alone.
    std::string platformToSet;
    /// The platforms Qt will try, in order, each as QT_QPA_PLATFORM names it
    /// (options after ':' included).
    std::vector<std::string> tries;
};

/// The platform the programs start on. A platform the user set is kept; a
/// Wayland session with an X display runs on X11 (through Xwayland); otherwise
/// Qt's own order: Wayland when the environment points at a compositor, then X11.
PlatformChoice ChoosePlatform(const DisplayEnvironment& environment);

/// True when the desktop belongs to a Wayland compositor, whichever platform
/// this program uses: keys pressed in native Wayland windows never reach an X server.
bool IsWaylandSession(const DisplayEnvironment& environment);

} // namespace kit
