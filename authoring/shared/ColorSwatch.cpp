/*
 * Paints one colour over the whole widget and offers the same colour to accessibility tools as
 * text.
 */
#include "authoring/shared/ColorSwatch.h"

#include <QPainter>

namespace authoring {

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent) {
    setAccessibleName("Background colour");
}

void ColorSwatch::SetColor(std::uint32_t color) {
    color_ = color;
    setAccessibleDescription(ToQColor(color).name());
    update();
}

// Red sits in the lowest byte, so 0x00FF8000 gives red 0, green 128 and blue 255.
QColor ColorSwatch::ToQColor(std::uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), ToQColor(color_));
}

} // namespace authoring
