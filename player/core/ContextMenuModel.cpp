/*
 * Builds the menu as a plain list from the window's state, taking the numbers that differ between
 * programs from the command table and the shared ones from cmd.
 */
#include "player/core/ContextMenuModel.h"

namespace player {

std::vector<ContextMenuEntry> BuildContextMenu(const ContextMenuState& state,
                                               const CommandTable& commands) {
    std::vector<ContextMenuEntry> menu;
    // Its empty text is what marks an entry as a separator.
    const ContextMenuEntry separator;
    if (state.minimised) {
        menu.push_back({"Exit", cmd::kCancel, false});
        return menu;
    }
    // The group's separator is added inside the condition, so a single-picture menu does not start
    // with one. Without help, such a menu has 6 entries and a full one 12.
    if (!state.singlePicture) {
        menu.push_back({"Forward", commands.menuForward, false});
        menu.push_back({"Backward", commands.menuBackward, false});
        menu.push_back({"First picture", commands.menuFirst, false});
        menu.push_back({"Last picture", commands.menuLast, false});
        menu.push_back({"Stop", commands.menuStop, false});
        menu.push_back(separator);
    }
    menu.push_back({"Show image info", cmd::kInfo, state.infoWindowOpen});
    menu.push_back({"Show filename", commands.toggleFileName, state.showPath});
    menu.push_back(separator);
    menu.push_back({"Timer Settings", commands.timerSettings, false});
    menu.push_back(separator);
    if (state.helpAvailable) {
        menu.push_back({"Help", commands.help, false});
        menu.push_back(separator);
    }
    menu.push_back({"Exit", cmd::kCancel, false});
    return menu;
}

} // namespace player
