#include "picture/core/FitRect.h"

namespace picture {

kit::Rect FitRect(const kit::Rect& area, int margin, int pictureWidth, int pictureHeight) {
    const int areaWidth = area.Width();
    const int areaHeight = area.Height();
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    if (pictureWidth < areaWidth && pictureHeight < areaHeight) {
        x = (areaWidth - pictureWidth) / 2;
        y = (areaHeight - pictureHeight) / 2;
        width = pictureWidth;
        height = pictureHeight;
    } else if (areaWidth <= 0 || areaHeight <= 0) {
        // Nothing can be drawn in an empty area; the ratios would divide by zero.
        return {margin, margin, margin, margin};
    } else {
        const double rw = static_cast<double>(pictureWidth) / areaWidth;
        const double rh = static_cast<double>(pictureHeight) / areaHeight;
        if (rw > rh) {
            width = areaWidth;
            height = static_cast<int>(pictureHeight / rw);
            y = (areaHeight - height) / 2;
        } else {
            // Here the picture is at least as tall as the area, so rh >= 1.
            height = areaHeight;
            width = static_cast<int>(pictureWidth / rh);
            x = (areaWidth - width) / 2;
        }
    }
    return {margin + x, margin + y, margin + x + width, margin + y + height};
}

void FitRect(int left, int top, int right, int bottom, int margin, int pictureWidth,
             int pictureHeight, kit::Rect& out) {
    out = FitRect(kit::Rect{left, top, right, bottom}, margin, pictureWidth, pictureHeight);
}

} // namespace picture
