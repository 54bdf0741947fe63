/*
 * Adds underlines to SVG text by text search, without parsing the XML. A regular expression finds
 * each underlined text element, and the input is copied through unchanged with a rectangle
 * inserted after each match. The rectangle is worked out from the element's own attributes and the
 * font metrics Qt gives for them; where it cannot be, nothing is inserted.
 */
#include "picture/SvgUnderlines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QString>

namespace picture {
namespace {

// Gives the first double-quoted value of that name, or an empty string when the tag has none. The
// name goes into the pattern unescaped, so it must hold no regex characters.
QString Attribute(const QString& tag, const QString& name) {
    const QRegularExpression pattern(QStringLiteral("\\b") + name +
                                     QStringLiteral("\\s*=\\s*\"([^\"]*)\""));
    const QRegularExpressionMatch match = pattern.match(tag);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The text as drawn: a CDATA section as it stands, else with its entities.
QString Unescaped(QString text) {
    // The opening marker is 9 characters and the closing one 3, hence 12 off the length.
    if (text.startsWith(QStringLiteral("<![CDATA[")) && text.endsWith(QStringLiteral("]]>")))
        return text.mid(9, text.size() - 12);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // The ampersand has to come last: done first, "&amp;lt;" would become "&lt;" and then "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// The rectangle under one text element, or nothing when its size is unknown.
QString UnderlineFor(const QString& tag, const QString& content) {
    bool ok = false;
    const double size = Attribute(tag, QStringLiteral("font-size")).toDouble(&ok);
    if (!ok || size <= 0 || size > 100000)
        return {};
    const double x = Attribute(tag, QStringLiteral("x")).toDouble();
    const double y = Attribute(tag, QStringLiteral("y")).toDouble();
    QFont font(Attribute(tag, QStringLiteral("font-family")));
    font.setPixelSize(qMax(1, qRound(size)));
    const int weight = Attribute(tag, QStringLiteral("font-weight")).toInt(&ok);
    if (ok)
        font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(Attribute(tag, QStringLiteral("font-style")) == QStringLiteral("italic"));
    // Measured at the pixel size drawn and scaled to the size asked for.
    const QFontMetricsF metrics(font);
    // Fonts take whole pixel sizes only, so the rounding is undone here: size 12.4 is measured at
    // 12, and an advance of 60 becomes 62.
    const double scale = size / font.pixelSize();
    const double width = metrics.horizontalAdvance(Unescaped(content)) * scale;
    if (width <= 0)
        return {};
    double left = x;
    const QString anchor = Attribute(tag, QStringLiteral("text-anchor"));
    // x is the anchor point, not always the left edge: with x 100 and width 40, "middle" starts at
    // 80 and "end" at 60.
    if (anchor == QStringLiteral("middle"))
        left -= width / 2;
    else if (anchor == QStringLiteral("end"))
        left -= width;
    const double thickness = qMax(1.0, metrics.lineWidth() * scale);
    // y is the baseline and the line is centred on the underline position: y 50, position 2 and
    // thickness 1 give a top of 51.5.
    const double top = y + qMax(1.0, metrics.underlinePos() * scale) - thickness / 2;
    QString fill = Attribute(tag, QStringLiteral("fill"));
    if (fill.isEmpty())
        fill = QStringLiteral("#000000");
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>")
        .arg(left)
        .arg(top)
        .arg(width)
        .arg(thickness)
        .arg(fill.toHtmlEscaped());
}

} // namespace

std::string WithDrawnUnderlines(const std::string& svg) {
    if (svg.find("underline") == std::string::npos)
        return svg;
    const QString text = QString::fromUtf8(svg.data(), static_cast<qsizetype>(svg.size()));
    // CDATA is tried first because it may itself contain "<". Text with child elements does not
    // match and passes through as it is.
    static const QRegularExpression element(
        QStringLiteral("(<text\\b[^>]*text-decoration\\s*=\\s*\"underline\"[^>]*>)"
                       "(<!\\[CDATA\\[.*?\\]\\]>|[^<]*)</text>"),
        QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype last = 0;
    for (auto it = element.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedEnd() - last);
        out += UnderlineFor(match.captured(1), match.captured(2));
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out.toStdString();
}

} // namespace picture
