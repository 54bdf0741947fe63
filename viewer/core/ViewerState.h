#pragma once
// What the player's application object hands to its document and view: the
// source of the next show and the requests that came with it.

#include "viewer/core/CGlimmorCommandLineInfo.h"

#include <string>
#include <string_view>

namespace viewer {

/// Which kind of source the next document is built from. One value instead of
/// a row of flags: exactly one mode can hold at a time.
enum class SourceMode { None, Picture, Folder, ShowFile, LastShow, Avi, AviInfo };

struct ViewerState {
    bool playRequest = false;
    bool pictureSwitch = false;
    bool exitAfterShow = false;
    bool viewSwitch = false;
    bool folderSwitch = false;
    SourceMode sourceMode = SourceMode::None;
    /// Last picture and folder go to the per-user profile, the folder comes back.
    bool remember = false;
    std::string showFolder;
    std::string currentPath;
    std::string lastFolder;
    std::string buildName;
    std::string versionCode;

    void ClearSourceMode() { sourceMode = SourceMode::None; }
};

/// The profile's SETTINGS\VERSION text switches remembering on when it is a positive number.
bool RememberFlagFrom(std::string_view versionText);

/// What start-up opens after the command line was applied.
struct StartPlan {
    bool openShowFile = false;
    std::string showFilePath;
};

/// Applies a parsed command line to the state, relative to the process's
/// current directory, and decides whether a show file is opened. Looks for
/// "show.ini" in the current directory when there is no plain argument.
StartPlan ApplyCommandLine(ViewerState& state, const CGlimmorCommandLineInfo& commandLine);

} // namespace viewer
