/*
 * Builds the menu as a plain list from the window's state and a set of command numbers, so one
 * function serves both programs and needs no window.
 */
#include "player/commands/core/ContextMenuModel.h"

namespace player {

ContextMenuCommands ContextMenuCommands::Player() {
    // The values fill the struct by position, so they must follow the order of its fields.
    return {32780, 32781, 32782, 32783, 32784, 4, 106, 107, 108, 2};
}

ContextMenuCommands ContextMenuCommands::Authoring() {
    // Not ascending at the end: 114 toggles the path, 117 opens the timer settings and 116 the
    // help.
    return {32795, 32796, 32797, 32798, 32799, 4, 114, 117, 116, 2};
}

std::vector<ContextMenuEntry> BuildContextMenu(const ContextMenuState& state,
                                               const ContextMenuCommands& commands) {
    std::vector<ContextMenuEntry> menu;
    // A default entry has an empty text, which is what IsSeparator() tests.
    const ContextMenuEntry separator;
    // A minimised window offers Exit alone, whatever the other flags say.
    if (state.minimised) {
        menu.push_back({"Exit", commands.exit, false});
        return menu;
    }
    if (!state.singlePicture) {
        menu.push_back({"Forward", commands.forward, false});
        menu.push_back({"Backward", commands.backward, false});
        menu.push_back({"First picture", commands.first, false});
        menu.push_back({"Last picture", commands.last, false});
        menu.push_back({"Stop", commands.stop, false});
        menu.push_back(separator);
    }
    menu.push_back({"Show image info", commands.toggleInfo, state.infoWindowOpen});
    menu.push_back({"Show filename", commands.toggleShowPath, state.showPath});
    menu.push_back(separator);
    menu.push_back({"Timer Settings", commands.timerSettings, false});
    menu.push_back(separator);
    if (state.helpAvailable) {
        menu.push_back({"Help", commands.help, false});
        menu.push_back(separator);
    }
    menu.push_back({"Exit", commands.exit, false});
    return menu;
}

} // namespace player
