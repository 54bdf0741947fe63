#pragma once
// A rectangle as the drawing code of every program computes it: left, top,
// right, bottom, with right and bottom lying just outside it. Pictures,
// thumbnail cells and the show window's parts all place themselves this way.

namespace kit {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace kit
