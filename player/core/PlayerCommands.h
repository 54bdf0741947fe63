#pragma once
// Command numbers of the show window. The buttons and the commands the window
// posts to itself are the same in both programs; the menu entries and the
// media notifications are numbered differently in each, so the window takes
// its program's table as a parameter.

#include "kit/core/StringTable.h"

namespace player {

namespace cmd {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kMinimize = 3;
inline constexpr int kInfo = 4;
inline constexpr int kFirst = 1000;
inline constexpr int kBackward = 1001;
inline constexpr int kStop = 1002;
inline constexpr int kForward = 1003;
inline constexpr int kLast = 1004;
inline constexpr int kVideoPlay = 1005;
inline constexpr int kVideoPause = 1006;
inline constexpr int kVideoRestart = 1007;
inline constexpr int kVideoClose = 1008;
inline constexpr int kSpeakerMuted = 1018;
inline constexpr int kSpeakerOn = 1019;
inline constexpr int kVolumeSlider = 2000;
inline constexpr int kPreloadNext = 1124;
inline constexpr int kStartShow = 1125;
/// The application-exit command the caller posts to its main window.
inline constexpr int kAppExit = 57665;
} // namespace cmd

/// The window timer that steps a running show.
inline constexpr int kAdvanceTimerId = 1;
/// Shows the wait cursor when the picture asked for has not come in time.
inline constexpr int kWaitCursorTimerId = 2;
/// The window timer that ends a step's transition.
inline constexpr int kTransitionTimerId = 3;

/// Numbers that differ between the player and the authoring program's test play.
struct CommandTable {
    int menuForward;
    int menuBackward;
    int menuFirst;
    int menuLast;
    int menuStop;
    int videoEnded;
    int refreshInfo;
    int closeInfo;
    int toggleFileName;
    int timerSettings;
    int help;
    int imageSoundEnded;
};

inline constexpr CommandTable kGlimmoraCommands{32780, 32781, 32782, 32783, 32784, 103,
                                                104,   105,   106,   107,   108,   102};
inline constexpr CommandTable kMontarraCommands{32795, 32796, 32797, 32798, 32799, 111,
                                                112,   113,   114,   117,   116,   110};

/// Everything about the program that runs the show window.
struct PlayerProgram {
    kit::Program program;
    CommandTable commands;
    int damagedListString;     ///< "Error: Damaged show list !" in this program's table
    bool showsLoadingWindow;   ///< the authoring program's test play shows none
    bool honoursExitAfterShow; ///< the authoring program decides that itself
    bool keepsMainWindowCentred;

    static PlayerProgram Glimmora() {
        return {kit::Program::Glimmora, kGlimmoraCommands, 219, true, true, true};
    }
    static PlayerProgram Montarra() {
        return {kit::Program::Montarra, kMontarraCommands, 225, false, false, false};
    }
};

} // namespace player
