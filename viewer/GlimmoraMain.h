#pragma once
// The whole player program for a given show runner: main() passes the real
// show window, end-to-end tests one that records what would be played.

#include "viewer/ViewerServices.h"

#include <functional>
#include <string>
#include <vector>

namespace viewer {

/// Work the program does beside the viewer's own start-up steps.
struct StartHooks {
    /// Before the application object exists, with the arguments after the
    /// program's name (not for --help, --version or a missing display).
    std::function<void(const std::vector<std::string>&)> beforeApplication;
    /// Right after the application object has connected to the window system.
    std::function<void()> applicationReady;
};

int RunGlimmora(int argc, char** argv, ShowRunner runShow, const StartHooks& hooks = {});

} // namespace viewer
