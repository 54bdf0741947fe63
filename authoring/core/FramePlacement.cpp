/*
 * Computes the main window's default rectangle, decides whether a rectangle is worth storing, and
 * fits a stored one to the monitors present. The two checks differ: storing asks for the top left
 * corner on a monitor, while restoring asks for enough visible title bar. All of it is plain
 * arithmetic on rectangles the caller supplies.
 */
#include "authoring/core/FramePlacement.h"

#include <algorithm>

namespace authoring {
namespace {

// The part of the title bar that must be on a monitor to grab the window.
constexpr int kGripWidth = 100;
constexpr int kGripHeight = 30;

// Right and bottom edges are exclusive: a monitor 1920 wide at 0 holds x = 1919, while 1920
// belongs to its neighbour.
bool Contains(const WindowRect& screen, int x, int y) {
    return x >= screen.left && x < screen.left + screen.width && y >= screen.top &&
           y < screen.top + screen.height;
}

int Overlap(int aStart, int aLength, int bStart, int bLength) {
    // Without the floor of 0, a miss in both directions would multiply two negative lengths into a
    // positive area.
    return std::max(0, std::min(aStart + aLength, bStart + bLength) - std::max(aStart, bStart));
}

/// The monitor showing most of the title bar's grip; null when none shows enough.
const WindowRect* ScreenOfTitleBar(const WindowRect& rect, const std::vector<WindowRect>& screens) {
    const WindowRect* best = nullptr;
    int bestArea = 0;
    const int gripWidth = std::min(kGripWidth, rect.width);
    for (const WindowRect& screen : screens) {
        const int area = Overlap(rect.left, rect.width, screen.left, screen.width) *
                         Overlap(rect.top, kGripHeight, screen.top, screen.height);
        // On a tie the earlier monitor wins, and one showing nothing is never chosen.
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    // Half the grip must show: 100 * 30 / 2 = 1500. A wide window with 40 pixels of title bar at
    // full height on the monitor has 1200 and counts as lost; 50 pixels are enough. Windows
    // narrower than 100 need proportionally less.
    return bestArea >= gripWidth * kGripHeight / 2 ? best : nullptr;
}

} // namespace

WindowRect DefaultFramePlacement(int desktopWidth, int desktopHeight) {
    WindowRect rect;
    const bool wide = desktopWidth >= 800;
    rect.width = wide ? 780 : 638;
    rect.height = wide ? 550 : 455;
    rect.left = (desktopWidth - rect.width) / 2;
    rect.top = (desktopHeight - rect.height) / 2;
    return rect;
}

bool ShouldStorePlacement(const WindowRect& rect, const std::vector<WindowRect>& screens) {
    if (rect.width <= 100 || rect.height <= 120)
        return false;
    return std::any_of(screens.begin(), screens.end(), [&](const WindowRect& screen) {
        return Contains(screen, rect.left, rect.top);
    });
}

WindowRect PlaceOnScreens(const WindowRect& stored, const std::vector<WindowRect>& screens) {
    if (screens.empty())
        return stored;
    WindowRect rect = stored;
    const WindowRect* screen = ScreenOfTitleBar(stored, screens);
    const bool moved = screen == nullptr;
    if (moved)
        screen = &screens.front();
    // Must come before the clamping below, whose upper limit would otherwise fall under its lower
    // one for a window larger than the monitor.
    rect.width = std::min(rect.width, screen->width);
    rect.height = std::min(rect.height, screen->height);
    if (moved) {
        rect.left = screen->left + (screen->width - rect.width) / 2;
        rect.top = screen->top + (screen->height - rect.height) / 2;
    } else {
        // Still on its monitor: pull it in only as far as needed to show it whole.
        rect.left = std::clamp(rect.left, screen->left, screen->left + screen->width - rect.width);
        // The same rule as for `left`, where a 780 wide window stored at 1500 on a 1920 wide
        // monitor moves to 1140.
        rect.top = std::clamp(rect.top, screen->top, screen->top + screen->height - rect.height);
    }
    return rect;
}

} // namespace authoring
