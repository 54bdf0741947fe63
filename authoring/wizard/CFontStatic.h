#pragma once
// A static text in a font and colour of its own, built from the dialog's
// font: the wizard's headings.

#include <QColor>
#include <QLabel>

namespace authoring {

class CFontStatic : public QLabel {
    Q_OBJECT

public:
    explicit CFontStatic(const QString& text, QWidget* parent = nullptr);

    /// Character height in pixels (the negative font height of the
    /// templates), weight 100..900, underline and text colour.
    void SetStyle(int pixelHeight, int weight, bool underline, const QColor& color);

    /// The wizard headings: 16 pixels, bold, navy.
    static CFontStatic* Heading(const QString& text, QWidget* parent);
};

} // namespace authoring
