#pragma once
// The show window's context menu, built anew each time it opens.

#include "player/core/PlayerCommands.h"

#include <string>
#include <vector>

namespace player {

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
/// Every number comes from the program's command table, so the authoring
/// copy gets its own numbers; its state never has help available.
std::vector<ContextMenuEntry> BuildContextMenu(const ContextMenuState& state,
                                               const CommandTable& commands);

} // namespace player
