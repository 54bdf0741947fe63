#pragma once
// Draws the pan-and-zoom of the picture on screen: the picture area is
// rendered once into an image of the area's size, and each frame shows the
// moving window of that copy scaled to the area. Scaling a prepared image is
// cheap enough for every screen refresh; decoding or fitting again is not.

#include "show/Transition.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace player {

class MotionPainter {
public:
    /// Whether the copy kept is the picture area of `key` (the slot on screen) at `size`.
    bool Holds(const void* key, QSize size) const { return key_ == key && copy_.size() == size; }
    void Keep(const void* key, QImage areaImage);
    void Clear();
    /// The area as `window` shows it, drawn into `area`.
    void Draw(QPainter& painter, const QRect& area, const show::MotionWindow& window) const;
    /// The same as an image of the area's size, for a transition to start from.
    QImage Frame(const show::MotionWindow& window) const;

private:
    const void* key_ = nullptr;
    QImage copy_;
};

} // namespace player
