#pragma once
// Where a picture goes inside an area: at its own size and centred when it is
// smaller in both directions, else shrunk to the area keeping its aspect.

#include "kit/core/Rect.h"

namespace picture {

/// Places a picture of pictureWidth x pictureHeight in the area. Only the
/// area's width and height count; the result is relative to the drawing origin
/// shifted by `margin`. An empty area with a picture that does not fit gives an
/// empty rectangle at (margin, margin).
kit::Rect FitRect(const kit::Rect& area, int margin, int pictureWidth, int pictureHeight);

/// The same, written into `out`.
void FitRect(int left, int top, int right, int bottom, int margin, int pictureWidth,
             int pictureHeight, kit::Rect& out);

} // namespace picture
