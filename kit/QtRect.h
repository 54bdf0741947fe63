#pragma once
// Crossing between the rectangles the Qt-free code computes and QRect. Both
// keep left and top; QRect's right and bottom lie on its last pixel, ours just
// outside it, so the sizes carry over rather than the far edges.

#include "kit/core/Rect.h"

#include <QRect>

namespace kit {

inline QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

inline Rect FromQRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace kit
