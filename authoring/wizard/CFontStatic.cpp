/*
 * A plain-text label whose font and text colour come from SetStyle; the constructor calls it with
 * defaults, and Heading calls it again with the heading values.
 */
#include "authoring/wizard/CFontStatic.h"

namespace authoring {

CFontStatic::CFontStatic(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    SetStyle(11, 400, false, Qt::black);
}

void CFontStatic::SetStyle(int pixelHeight, int weight, bool underline, const QColor& color) {
    // With a parent, each call starts afresh from the parent's font, so nothing of an earlier
    // style carries over.
    QFont f = parentWidget() ? parentWidget()->font() : font();
    f.setPixelSize(pixelHeight);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setUnderline(underline);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
    setAutoFillBackground(false);
}

CFontStatic* CFontStatic::Heading(const QString& text, QWidget* parent) {
    auto* heading = new CFontStatic(text, parent);
    heading->SetStyle(16, 700, false, QColor(0, 0, 128));
    return heading;
}

} // namespace authoring
