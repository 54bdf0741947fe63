#pragma once
// Draws a step's transition in the show window: the picture area as it was
// and as it will be, kept as images of the area's size, placed by the shared
// transition layout. Raster drawing only: a blend of two prepared images
// costs about a millisecond a frame at 1080p, where no GPU is.

#include "show/Transition.h"

#include <QColor>
#include <QImage>
#include <QRect>

class QPainter;

namespace player {

class TransitionPainter {
public:
    /// Keeps the outgoing picture area; the incoming one is asked for later.
    void Begin(QImage outgoing);
    void Clear();
    bool HasOutgoing() const { return !outgoing_.isNull(); }
    bool HasIncoming() const { return !incoming_.isNull(); }
    void SetIncoming(QImage incoming) { incoming_ = std::move(incoming); }

    /// One frame of `kind` at `progress` into `area`, over `background`.
    void Draw(QPainter& painter, const QRect& area, show::TransitionKind kind, double progress,
              const QColor& background) const;

private:
    QImage outgoing_;
    QImage incoming_;
};

} // namespace player
