#pragma once
// Decisions behind the info window and the texts in the control bar and on the
// picture, kept apart from drawing so they can be checked exactly.

#include "kit/core/Rect.h"

#include <functional>
#include <string>
#include <string_view>

namespace player {

/// Screen rectangles: right and bottom are exclusive.
using ScreenRect = kit::Rect;

/// True for black text on this background, false for white.
bool InfoTextIsBlack(int red, int green, int blue);

/// Every "<BR>" (and CR LF) as a line feed.
std::string InfoTextForDisplay(std::string_view infoText);

/// The info window's first place: INFOWIDTH x INFOHEIGHT, 5 pixels inside the player's corner.
ScreenRect DefaultInfoRect(int playerLeft, int playerTop, int infoWidth, int infoHeight);

/// Keeps a window's right edge on the desktop: shifted left when it fits, else
/// cut at the edge and made proportionally taller.
ScreenRect ApplyDesktopRule(ScreenRect rect, const ScreenRect& desktop);

/// The name the info window carries: the text after the last separator.
std::string InfoWindowName(std::string_view path);

/// Where the title and file name go in the file-name strip.
struct BarTextLayout {
    bool drawTitle = false;
    std::string titleText; ///< as drawn ("    title " beside a file name)
    bool titleCentred = false;
    int fileNameRight = 0; ///< the strip's right end for the file name
    bool fileNameRightAligned = false;
};

/// `measureBold` / `measureSmall` give a text's width in the two fonts.
BarTextLayout LayoutBarTexts(int stripLeft, int stripRight, const std::string& title,
                             const std::string& fileName,
                             const std::function<int(const std::string&)>& measureBold,
                             const std::function<int(const std::string&)>& measureSmall);

/// UTF-8 text cut from its end, a character at a time, until it is at most `maxWidth` wide.
std::string ShortenFromEnd(std::string text, int maxWidth,
                           const std::function<int(const std::string&)>& measure);

} // namespace player
