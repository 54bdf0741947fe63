/*
 * Renders a metafile in two steps: a helper turns the bytes into SVG text, then QtSvg paints that
 * text, underlines added, onto a transparent image of the asked size. A failed step gives a null
 * image.
 */
#include "picture/SvgMetafileDecoder.h"

#include "picture/SvgUnderlines.h"
#include "picture/core/MetafileChild.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

namespace picture {

QImage SvgMetafileDecoder::Render(const std::uint8_t* bytes, std::size_t count, QSize size) const {
    if (!bytes || count == 0 || size.isEmpty())
        return {};
    // The child converts; the SVG it sends back is drawn here.
    std::string svg;
    if (!RunMetafileHelper(kind_ == MetafileKind::Wmf ? "wmf" : "emf", size.width(), size.height(),
                           bytes, count, svg))
        return {};
    svg = WithDrawnUnderlines(svg);
    // The byte array borrows svg's buffer without copying, so svg must stay alive and unchanged
    // from here on.
    QSvgRenderer renderer(QByteArray::fromRawData(svg.data(), static_cast<qsizetype>(svg.size())));
    if (!renderer.isValid())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image;
}

} // namespace picture
