#include "authoring/shared/ColorSwatch.h"

#include <QPainter>

namespace authoring {

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorSwatch::SetColor(std::uint32_t color) {
    color_ = color & 0xFFFFFF;
    update();
}

QColor ColorSwatch::qcolor() const {
    return QColor(static_cast<int>(color_ & 0xFF), static_cast<int>((color_ >> 8) & 0xFF),
                  static_cast<int>((color_ >> 16) & 0xFF));
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), qcolor());
}

} // namespace authoring
