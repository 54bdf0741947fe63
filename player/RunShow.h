#pragma once
// Runs one show in the show window and returns when it has closed.

#include "player/PlayerWindow.h"
#include "player/core/PlayerCommands.h"
#include "show/CShowParam.h"

#include <functional>
#include <string>

class QWidget;

namespace player {

struct RunShowOptions {
    PlayerProgram program = PlayerProgram::Glimmora();
    /// The program's main window: parent of the loading window, kept centred
    /// behind the show and sent the exit command.
    QWidget* mainWindow = nullptr;
    /// Services handed to the window (tests and later parts fill them).
    PlayerWindowParts parts;
    /// Called with the window just before it runs (tests watch it).
    std::function<void(PlayerWindow&)> onWindow;
};

/// The loading window, the settings checks, the modal show window, then the
/// working directory restored and, when asked, the exit command posted.
void RunShow(show::CShowParam& settings, const std::string& showFolder, bool exitAfterShow,
             const RunShowOptions& options = {});

} // namespace player
