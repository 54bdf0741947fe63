#pragma once
// The player's frame pieces, bar buttons and speaker glyphs of one design,
// written beside the page so the show looks as it does in the player.

#include <string>
#include <vector>

namespace publish {

struct WebSkinButton {
    std::string action; ///< the page's name for the button's command
    std::string normal; ///< media path
    std::string pressed;
};

struct WebSkin {
    std::vector<std::string> frame; ///< the eight pieces in FramePiece order; empty for none
    std::vector<WebSkinButton> buttons;
    std::string speakerOn;
    std::string speakerMuted;
};

/// Writes the art of `skin` (SKIN) over `bgColor` into `folder`/media/skin.
bool WriteWebSkin(const std::string& folder, int skin, unsigned bgColor, WebSkin& out,
                  std::string& error);

} // namespace publish
