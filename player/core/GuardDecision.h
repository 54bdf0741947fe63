#pragma once
// What a show does with the Print Screen guard's answer. The guard exists for
// password protected pictures: when it cannot block Print, those pictures stay
// locked and the user is told why, in words that name the cause. A show of
// plain pictures has nothing to keep from the clipboard and plays on.

#include <string>

namespace player {

/// The guard's answer to a hook request.
enum class GuardStatus {
    Hooked,         ///< Print is swallowed on the session the show is on
    LibraryMissing, ///< libGlimm.so not found, or it failed the handshake
    HookFailed,     ///< the library loaded but could not take the Print key (no X server)
    WaylandSession, ///< the compositor sees Print first: an X11 grab would guard nothing
};

/// Said when the session is Wayland.
inline constexpr const char* kGuardWaylandText =
    "Print Screen cannot be blocked in a Wayland session; sign in to an X11 session to show "
    "these pictures";
/// Said when the library loaded but could not take the Print key.
inline constexpr const char* kGuardHookFailedText =
    "Print Screen cannot be blocked on this display, so the password protected pictures are not "
    "shown.";

struct GuardDecision {
    /// The message box text; empty for none.
    std::string message;
    /// Whether the password step runs, so protected pictures can be opened.
    bool openProtected = false;
};

/// `status` is the hook's answer when OPT1 asked for the guard (ignored otherwise).
GuardDecision DecideGuard(bool opt1, bool protectedPictures, GuardStatus status,
                          const std::string& missingLibraryText);

} // namespace player
