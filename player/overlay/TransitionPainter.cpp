/*
 * Composes each transition frame from two kept images and a layout worked out afresh from the
 * progress. Begin drops any earlier incoming image, so until SetIncoming is called the frames show
 * at most the outgoing picture over the background.
 */
#include "player/overlay/TransitionPainter.h"

#include <QPainter>

namespace player {

void TransitionPainter::Begin(QImage outgoing) {
    outgoing_ = std::move(outgoing);
    incoming_ = QImage();
}

void TransitionPainter::Clear() {
    outgoing_ = QImage();
    incoming_ = QImage();
}

void TransitionPainter::Draw(QPainter& painter, const QRect& area, show::TransitionKind kind,
                             double progress, const QColor& background) const {
    const show::TransitionLayout l = show::LayoutAt(kind, progress, area.width(), area.height());
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, background);
    if (!l.outHidden && !outgoing_.isNull()) {
        painter.setOpacity(l.outOpacity);
        painter.drawImage(area.topLeft() + QPoint(l.outDx, l.outDy), outgoing_);
    }
    if (!incoming_.isNull() && l.inOpacity > 0.0) {
        painter.setOpacity(l.inOpacity);
        // The layout's right and bottom are exclusive but QRect's corner points are inclusive,
        // hence the minus 1: clipLeft 0 and clipRight 400 give 400 columns. Intersecting keeps the
        // incoming picture inside the area.
        painter.setClipRect(
            QRect(QPoint(area.left() + l.clipLeft, area.top() + l.clipTop),
                  QPoint(area.left() + l.clipRight - 1, area.top() + l.clipBottom - 1)),
            Qt::IntersectClip);
        if (l.inScale != 1.0) {
            const QSizeF size(area.width() * l.inScale, area.height() * l.inScale);
            const QRectF target(QPointF(area.center()) - QPointF(size.width(), size.height()) / 2,
                                size);
            painter.drawImage(target, incoming_);
        } else {
            painter.drawImage(area.topLeft() + QPoint(l.inDx, l.inDy), incoming_);
        }
    }
    painter.restore();
}

} // namespace player
