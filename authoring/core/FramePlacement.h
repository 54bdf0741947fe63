#pragma once
// Where the authoring program's main window opens and when its place is kept.

namespace authoring {

struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// 638 x 455, or 780 x 550 on a desktop at least 800 pixels wide, centred.
WindowRect DefaultFramePlacement(int desktopWidth, int desktopHeight);
/// A window closed minimised, off the top or left edge or squeezed tiny keeps
/// the place stored before.
bool ShouldStorePlacement(const WindowRect& rect);

} // namespace authoring
