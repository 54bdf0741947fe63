#pragma once
// Dialogs are laid out from tables in dialog units, as their templates give
// them: a horizontal unit is a quarter of the dialog font's average character
// width, a vertical unit an eighth of its height.

#include <QFont>
#include <QRect>
#include <QSize>

namespace kit {

/// The font dialogs are laid out in (8-point sans serif, "MS Shell Dlg" style).
QFont DialogFont();

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font = DialogFont());
    int ToPixelsX(int dluX) const;
    int ToPixelsY(int dluY) const;
    /// A rectangle given as left, top, width, height in dialog units.
    QRect ToPixels(int x, int y, int width, int height) const;
    QSize ToPixels(QSize dlu) const;
    int baseWidth() const { return baseWidth_; }
    int baseHeight() const { return baseHeight_; }

private:
    int baseWidth_;
    int baseHeight_;
};

} // namespace kit
