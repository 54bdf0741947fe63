/*
 * Measures a font once in the constructor and from then on converts dialog units to pixels with
 * integer arithmetic on the two stored base sizes.
 */
#include "kit/DialogUnits.h"

#include <QFontMetrics>

namespace kit {

QFont DialogFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average over the 52 letters, rounded, as the original system measures it.
    static const QString kLetters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Dividing by 26 gives twice the average, which is then halved with rounding: an advance of
    // 338 gives 13, and (13 + 1) / 2 is 7.
    baseWidth_ = (metrics.horizontalAdvance(kLetters) / 26 + 1) / 2;
    baseHeight_ = metrics.height();
    if (baseWidth_ <= 0)
        baseWidth_ = 6;
    if (baseHeight_ <= 0)
        baseHeight_ = 13;
}

int DialogUnits::ToPixelsX(int dluX) const {
    // Adding half the divisor rounds instead of cutting off: 7 units at base width 6 give (42 + 2)
    // / 4 = 11.
    return (dluX * baseWidth_ + 2) / 4;
}

int DialogUnits::ToPixelsY(int dluY) const {
    return (dluY * baseHeight_ + 4) / 8;
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height));
}

QSize DialogUnits::ToPixels(QSize dlu) const {
    return QSize(ToPixelsX(dlu.width()), ToPixelsY(dlu.height()));
}

} // namespace kit
