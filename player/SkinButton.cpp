#include "player/SkinButton.h"

#include <QPainter>

namespace player {

SkinButton::SkinButton(int id, QWidget* parent) : QAbstractButton(parent), id_(id) {
    // Keys belong to the show window, never to a button.
    setFocusPolicy(Qt::NoFocus);
}

void SkinButton::SetBitmaps(const QPixmap& normal, const QPixmap& pressed) {
    normal_ = normal;
    pressed_ = pressed;
    update();
}

QSize SkinButton::sizeHint() const {
    return normal_.isNull() ? QSize(19, 14) : normal_.size();
}

void SkinButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap& bitmap = isDown() ? pressed_ : normal_;
    if (!bitmap.isNull())
        p.drawPixmap(0, 0, bitmap);
    if (!isEnabled()) {
        // Disabled navigation in single-picture shows: dim the glyph.
        p.fillRect(rect(), QColor(128, 128, 128, 110));
    }
}

} // namespace player
