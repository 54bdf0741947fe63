#pragma once
// Where the authoring program's main window opens and when its place is kept.

#include <vector>

namespace authoring {

struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowRect&) const = default;
};

/// 638 x 455, or 780 x 550 on a desktop at least 800 pixels wide, centred.
WindowRect DefaultFramePlacement(int desktopWidth, int desktopHeight);
/// A window squeezed tiny, or whose top left corner lies on no monitor (off
/// the top or left edge, or on a monitor unplugged since), keeps the place
/// stored before. Monitors left of or above the primary one have negative
/// coordinates: a window there is kept. `screens` are the monitors' areas.
bool ShouldStorePlacement(const WindowRect& rect, const std::vector<WindowRect>& screens);
/// The stored place made reachable on the monitors there are now: a window
/// whose title bar lies on a monitor stays there (shrunk to fit it); one on a
/// monitor that is gone opens centred on the primary monitor (`screens[0]`)
/// at its stored size, shrunk to fit.
WindowRect PlaceOnScreens(const WindowRect& stored, const std::vector<WindowRect>& screens);

} // namespace authoring
