#pragma once
// The authoring program's menu, toolbar and status-bar texts as data, so the
// frame builds them in one loop and tests can read them.

#include <string>
#include <vector>

namespace authoring {

struct MenuItem {
    int id;               ///< 0 for a separator
    const char* text;     ///< without the accelerator hint
    const char* shortcut; ///< "Ctrl+N" style; empty for none
    bool checkable = false;
};

struct MenuPopup {
    const char* title;
    std::vector<MenuItem> items;
};

/// The menu bar, left to right. The recent-file list goes where the item
/// with the first recent-file id stands.
const std::vector<MenuPopup>& MenuBar();
/// Toolbar buttons left to right; 0 is a gap.
const std::vector<int>& ToolbarButtons();
/// The status-bar prompt and the tooltip of a command; empty when it has none.
struct CommandPrompt {
    std::string prompt;
    std::string tooltip;
};
CommandPrompt PromptOf(int id);
/// The freedesktop icon name for a toolbar button; empty when none fits.
const char* ThemeIconName(int id);

} // namespace authoring
