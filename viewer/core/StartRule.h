#pragma once
// When and how the start view starts a show after a document was made or
// opened, and where the main window goes before it does.

#include "player/core/PlayerCommands.h"
#include "show/CShowParam.h"

#include <string>

namespace viewer {

/// Command numbers of the player's main window.
namespace command {
inline constexpr int kStartShow = 32773;
inline constexpr int kStartShowMarkUnchanged = 32776;
inline constexpr int kOpenVideo = 32778;
inline constexpr int kVideoProperties = 32786;
inline constexpr int kPicture = 32788;
inline constexpr int kFolder = 32789;
inline constexpr int kShow = 32790;
inline constexpr int kStart = 32791;
inline constexpr int kAviStart = 32792;
inline constexpr int kAviInfo = 32793;
inline constexpr int kInfo = 32794;
/// The application-exit command, the same number the show window posts.
inline constexpr int kAppExit = player::cmd::kAppExit;
} // namespace command

struct StartAction {
    bool centre = false;
    bool setDefaults = false;
    /// After the defaults: the current path as a single picture without timer.
    bool pictureFromCurrentPath = false;
    /// Command to post to the view; 0 for none.
    int command = 0;

    friend bool operator==(const StartAction&, const StartAction&) = default;
};

StartAction DecideStart(bool playRequest, bool loaded, bool pictureSwitch);

/// The record as the show `action` starts plays it: the defaults, and the
/// current path as a single picture without timer, where the action says so.
void ApplyStartAction(show::CShowParam& record, const StartAction& action,
                      const std::string& currentPath);

struct Position {
    int x = 0;
    int y = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

/// Top-left corner that centres a window on the desktop, halves rounded toward zero.
Position CentredPosition(int desktopWidth, int desktopHeight, int windowWidth, int windowHeight);

/// After a show: AUTOEXIT with a timer, or AUTOCLOSE, ends the program.
bool ExitAfterShow(int autoExit, int timer, int autoClose);

} // namespace viewer
