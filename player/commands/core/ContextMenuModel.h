#pragma once
// The show window's context menu, built anew each time it opens.

#include <string>
#include <vector>

namespace player {

/// The command numbers a program's show window uses in its context menu.
struct ContextMenuCommands {
    int forward;
    int backward;
    int first;
    int last;
    int stop;
    int toggleInfo;
    int toggleShowPath;
    int timerSettings;
    int help;
    int exit;

    static ContextMenuCommands Player();    ///< Glimmora
    static ContextMenuCommands Authoring(); ///< the test-play copy
};

struct ContextMenuEntry {
    std::string text; ///< empty for a separator
    int command = 0;
    bool checked = false;
    bool IsSeparator() const { return text.empty(); }
};

struct ContextMenuState {
    bool minimised = false;
    bool singlePicture = false;
    bool infoWindowOpen = false;
    bool showPath = false;
    bool helpAvailable = false;
};

/// The entries in their order, with their conditions and check marks applied.
std::vector<ContextMenuEntry> BuildContextMenu(const ContextMenuState& state,
                                               const ContextMenuCommands& commands);

} // namespace player
