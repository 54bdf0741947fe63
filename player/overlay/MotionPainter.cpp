/*
 * Cuts a moving part out of one kept picture and scales it up to the area; until Keep supplies
 * that picture, Draw paints nothing and Frame returns a null image.
 */
#include "player/overlay/MotionPainter.h"

#include <QPainter>

namespace player {

void MotionPainter::Keep(const void* key, QImage areaImage) {
    key_ = key;
    copy_ = std::move(areaImage);
}

void MotionPainter::Clear() {
    key_ = nullptr;
    copy_ = QImage();
}

void MotionPainter::Draw(QPainter& painter, const QRect& area,
                         const show::MotionWindow& window) const {
    if (copy_.isNull())
        return;
    // The window is in fractions of the copy: left 0.25 and size 0.5 on a copy 800 wide read 400
    // pixels from x 200.
    const QRectF source(window.left * copy_.width(), window.top * copy_.height(),
                        window.size * copy_.width(), window.size * copy_.height());
    painter.save();
    // Smooth: a window moving by less than a pixel a frame would judder on
    // nearest-pixel sampling.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(area), copy_, source);
    painter.restore();
}

QImage MotionPainter::Frame(const show::MotionWindow& window) const {
    if (copy_.isNull())
        return copy_;
    QImage frame(copy_.size(), QImage::Format_RGB32);
    QPainter painter(&frame);
    Draw(painter, frame.rect(), window);
    return frame;
}

} // namespace player
