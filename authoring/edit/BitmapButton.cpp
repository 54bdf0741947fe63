/*
 * Draws a push button from two numbered bitmaps that the constructor loads from the program's
 * resources, then lays the disabled and focus marks over them.
 */
#include "authoring/edit/BitmapButton.h"

#include "kit/NamedFormatImages.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void InitSkinArt() {
    Q_INIT_RESOURCE(skin);
}

namespace authoring {

BitmapButton::BitmapButton(int id, int up, int down, const QString& name, QWidget* parent)
    : QAbstractButton(parent), id_(id) {
    InitSkinArt();
    auto bitmap = [](int number) {
        return kit::LoadPng(QStringLiteral(":/skin/montarra/%1.png").arg(number));
    };
    up_ = bitmap(up);
    down_ = bitmap(down);
    setObjectName(QString::number(id));
    setToolTip(name);
    setAccessibleName(name);
    setFocusPolicy(Qt::StrongFocus);
}

QSize BitmapButton::sizeHint() const {
    // Leaves 3 pixels on each side; without a bitmap the size is 25 by 20.
    return (up_.isNull() ? QSize(19, 14) : up_.size()) + QSize(6, 6);
}

void BitmapButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap& bitmap = isDown() ? down_ : up_;
    if (!bitmap.isNull()) {
        p.drawPixmap((width() - bitmap.width()) / 2, (height() - bitmap.height()) / 2, bitmap);
    }
    // The grey is translucent, so the bitmap drawn before it still shows through.
    if (!isEnabled())
        p.fillRect(rect(), QColor(128, 128, 128, 110));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

} // namespace authoring
