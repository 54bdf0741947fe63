#pragma once
// Where a picture goes inside an area: at its own size and centred when it is
// smaller in both directions, else shrunk to the area keeping its aspect.

namespace picture {

/// A rectangle as left, top, right, bottom; right and bottom lie just outside it.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Places a picture of pictureWidth x pictureHeight in the area. Only the
/// area's width and height count; the result is relative to the drawing origin
/// shifted by `margin`. An empty area with a picture that does not fit gives an
/// empty rectangle at (margin, margin).
Rect FitRect(const Rect& area, int margin, int pictureWidth, int pictureHeight);

/// The same, written into `out`.
void FitRect(int left, int top, int right, int bottom, int margin, int pictureWidth,
             int pictureHeight, Rect& out);

} // namespace picture
