#include "authoring/core/FramePlacement.h"

namespace authoring {

WindowRect DefaultFramePlacement(int desktopWidth, int desktopHeight) {
    WindowRect rect;
    const bool wide = desktopWidth >= 800;
    rect.width = wide ? 780 : 638;
    rect.height = wide ? 550 : 455;
    rect.left = (desktopWidth - rect.width) / 2;
    rect.top = (desktopHeight - rect.height) / 2;
    return rect;
}

bool ShouldStorePlacement(const WindowRect& rect) {
    return rect.left >= 0 && rect.top >= 0 && rect.width > 100 && rect.height > 120;
}

} // namespace authoring
