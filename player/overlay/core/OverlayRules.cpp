/*
 * Computes colours, rectangles and text fitting from plain numbers and strings. Text widths come
 * from the caller's measuring functions, so no result here depends on a font or a window directly.
 */
#include "player/overlay/core/OverlayRules.h"

#include "kit/core/Ascii.h"

namespace player {

bool InfoTextIsBlack(int red, int green, int blue) {
    // A weighted mean of the channels, each term rounded down: pure green gives 448 / 3 = 149 and
    // black text, pure red 229 / 3 = 76 and white.
    const int brightness = (((red * 230) >> 8) + ((green * 450) >> 8) + ((blue * 85) >> 8)) / 3;
    return brightness >= 128;
}

std::string InfoTextForDisplay(std::string_view infoText) {
    // A line feed can never form a new marker, so one pass leaves none. Line
    // breaks that came as CR LF are shown as line feeds too.
    return kit::ReplaceAll(kit::ReplaceAll(infoText, "<BR>", "\n"), "\r\n", "\n");
}

ScreenRect DefaultInfoRect(int playerLeft, int playerTop, int infoWidth, int infoHeight) {
    return {playerLeft + 5, playerTop + 5, playerLeft + 5 + infoWidth, playerTop + 5 + infoHeight};
}

ScreenRect ApplyDesktopRule(ScreenRect rect, const ScreenRect& desktop) {
    if (rect.right <= desktop.right)
        return rect;
    // Only the right edge is checked. On a desktop from 0 to 1000, a rectangle from 200 to 1400
    // and 100 high has 800 left, so percent is 150: it ends at 1000 and is 150 high.
    if (desktop.right - desktop.left < rect.right - rect.left) {
        const int available = desktop.right - rect.left;
        if (available > 0) {
            const long long percent =
                static_cast<long long>(rect.right - rect.left) * 100 / available;
            rect.bottom =
                rect.top +
                static_cast<int>(static_cast<long long>(rect.bottom - rect.top) * percent / 100);
        }
        rect.right = desktop.right;
    } else {
        const int shift = rect.right - desktop.right;
        rect.left -= shift;
        rect.right = desktop.right;
    }
    return rect;
}

std::string InfoWindowName(std::string_view path) {
    const std::size_t pos = path.find_last_of("/\\");
    // A path whose only separator is its first character is returned whole, separator included.
    if (pos == std::string_view::npos || pos == 0)
        return std::string(path);
    return std::string(path.substr(pos + 1));
}

BarTextLayout LayoutBarTexts(int stripLeft, int stripRight, const std::string& title,
                             const std::string& fileName,
                             const std::function<int(const std::string&)>& measureBold,
                             const std::function<int(const std::string&)>& measureSmall) {
    BarTextLayout layout;
    layout.fileNameRight = stripRight;
    if (!title.empty()) {
        if (fileName.empty()) {
            layout.drawTitle = true;
            layout.titleText = title;
            layout.titleCentred = true;
        } else {
            layout.titleText = "    " + title + " ";
            const int width = measureBold(layout.titleText);
            // The title is drawn only if at least 100 pixels remain for the file name: in a strip
            // of 300, a title of 200 fits and one of 201 is dropped.
            if (stripRight - stripLeft - width > 99) {
                layout.drawTitle = true;
                layout.fileNameRight = stripRight - width;
            }
        }
    }
    // Measured against the room left beside the title; a name too wide is aligned right so that
    // its end stays visible.
    if (!fileName.empty())
        layout.fileNameRightAligned = measureSmall(fileName) > layout.fileNameRight - stripLeft;
    return layout;
}

std::string ShortenFromEnd(std::string text, int maxWidth,
                           const std::function<int(const std::string&)>& measure) {
    while (!text.empty() && measure(text) > maxWidth) {
        // One character at a time: a UTF-8 character goes with all its bytes.
        while (text.size() > 1 && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        // Removes the lead byte or a plain ASCII character, after the loop above took the
        // continuation bytes (10xxxxxx).
        text.pop_back();
    }
    return text;
}

} // namespace player
