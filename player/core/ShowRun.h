#pragma once
// One show from start to end: the loading window, the show's place, the
// settings checks and the modal window, in their order. The window-system
// parts come from the caller.

#include "kit/core/Messages.h"
#include "player/core/ShowEngine.h"
#include "show/CShowParam.h"

#include <string>

namespace player {

class ShowRunHost {
public:
    virtual ~ShowRunHost() = default;
    virtual void ShowLoadingWindow() = 0;
    virtual void CloseLoadingWindow() = 0;
    /// Window geometry taken from the settings (may write WIDTH/HEIGHT back).
    virtual void ApplyGeometry(show::CShowParam& settings) = 0;
    /// Runs the show window modally until it closes.
    virtual void RunWindow(ShowEngine& engine) = 0;
    /// Posts the application-exit command to the main window.
    virtual void PostApplicationExit() = 0;
};

/// What happened, for the caller's end-of-show rules and for tests.
struct ShowRunResult {
    bool damaged = false;
    bool windowRan = false;
    bool exitPosted = false;
};

ShowRunResult RunShowSteps(show::CShowParam& settings, const std::string& showFolder,
                           bool exitAfterShow, ShowEngine& engine, ShowRunHost& host,
                           kit::Messages& messages);

/// The caller's rule after a show: exit the program when AUTOEXIT ran with a
/// timer, or AUTOCLOSE is set.
bool ExitAfterShowEnds(const show::CShowParam& settings);

} // namespace player
