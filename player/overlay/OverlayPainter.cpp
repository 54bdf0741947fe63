#include "player/overlay/OverlayPainter.h"

#include "kit/QtText.h"
#include "player/overlay/core/OverlayRules.h"

#include <QFontMetrics>
#include <QPainter>

namespace player {
namespace {

QFont BarFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

std::string Utf8(const std::string& showText) {
    return kit::FromShowText(showText).toStdString();
}

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

QFont SmallBarFont() {
    return BarFont(10, false);
}

QFont BoldBarFont() {
    return BarFont(11, true);
}

QFont DrawBarTexts(QPainter& painter, const QRect& strip, const std::string& title,
                   const std::string& fileName, const QColor& textColour) {
    const QFont bold = BoldBarFont();
    const QFont small = SmallBarFont();
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics smallMetrics(small);
    const std::string titleText = Utf8(title);
    const std::string nameText = Utf8(fileName);
    // QRect::right() is the last pixel inside, while the layout counts with an exclusive right
    // end: hence + 1 here and - 1 when the name's room is set.
    const BarTextLayout layout = LayoutBarTexts(
        strip.left(), strip.right() + 1, titleText, nameText,
        [&](const std::string& t) { return boldMetrics.horizontalAdvance(Q(t)); },
        [&](const std::string& t) { return smallMetrics.horizontalAdvance(Q(t)); });

    painter.save();
    painter.setPen(textColour);
    painter.setFont(bold);
    QFont last = bold;
    if (layout.drawTitle) {
        const Qt::Alignment align =
            (layout.titleCentred ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter;
        painter.drawText(strip, align | Qt::TextSingleLine, Q(layout.titleText));
    }
    if (!nameText.empty()) {
        painter.setFont(small);
        last = small;
        QRect room = strip;
        room.setRight(layout.fileNameRight - 1);
        const Qt::Alignment align =
            (layout.fileNameRightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // A name wider than its room is right-aligned, so the clip cuts off its beginning and
        // keeps it out of the title.
        painter.setClipRect(room);
        painter.drawText(room, align | Qt::TextSingleLine, Q(nameText));
    }
    painter.restore();
    // Small whenever there is a file name, otherwise bold, even if no title was drawn.
    return last;
}

void DrawCopyright(QPainter& painter, const QRect& picture, const std::string& copyright,
                   const QFont& font) {
    if (copyright.empty())
        return;
    const QFontMetrics metrics(font);
    const std::string text =
        ShortenFromEnd(Utf8(copyright), picture.width() - 16,
                       [&](const std::string& t) { return metrics.horizontalAdvance(Q(t)); });
    if (text.empty())
        return;
    const int width = metrics.horizontalAdvance(Q(text));
    // The text ends 11 pixels before the right edge, and the width limit above leaves at least 5
    // free on the left. A picture 400 wide starting at 0 and a text of 100 give x = 289.
    const int x = picture.right() + 1 - width - 11;
    const int y = picture.bottom() + 1 - 13;
    painter.save();
    painter.setFont(font);
    // The text's top sits at y, as a text drawn from its top-left corner.
    const int baseline = y + metrics.ascent();
    painter.setPen(Qt::black);
    painter.drawText(x, baseline, Q(text));
    // Drawn second, one pixel down and right, so the black stays visible at the upper left.
    painter.setPen(Qt::white);
    painter.drawText(x + 1, baseline + 1, Q(text));
    painter.restore();
}

} // namespace player
