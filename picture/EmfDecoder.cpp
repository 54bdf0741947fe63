/*
 * Converts an EMF to SVG text with libemf2svg, then paints that text with QtSvg onto a transparent
 * image of the asked size. ToSvg reports failure as an empty byte array, and Render turns it into
 * a null image. Conversions run one at a time under a mutex, while parsing and painting the SVG
 * happen outside it.
 */
#include "picture/EmfDecoder.h"

#include <emf2svg.h>

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace picture {
namespace {

std::mutex& EmfMutex() {
    static std::mutex mutex;
    return mutex;
}

QByteArray ToSvg(const std::uint8_t* bytes, std::size_t count, QSize size) {
    // The converter takes a writable buffer; it gets a copy of its own.
    QByteArray input(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(count));
    // No prefix: with one, the converter closes some elements without it and
    // the document is not well-formed.
    char nameSpace[] = "";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = size.width();
    options.imgHeight = size.height();
    char* out = nullptr;
    std::size_t outLength = 0;
    std::lock_guard lock(EmfMutex());
    const int ok =
        emf2svg(input.data(), static_cast<std::size_t>(input.size()), &out, &outLength, &options);
    // Owned before the result is checked, so a buffer left by a failed conversion is freed too.
    std::unique_ptr<char, void (*)(void*)> owned(out, &std::free);
    if (!ok || !out || outLength == 0)
        return {};
    // Copies the text, since `owned` frees the converter's buffer on return.
    return QByteArray(out, static_cast<qsizetype>(outLength));
}

} // namespace

QImage EmfDecoder::Render(const std::uint8_t* bytes, std::size_t count, QSize size) const {
    if (!bytes || count == 0 || size.isEmpty())
        return {};
    const QByteArray svg = ToSvg(bytes, count, size);
    if (svg.isEmpty())
        return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // A new QImage holds uninitialised pixels; whatever the drawing leaves uncovered must be
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size.width(), size.height()));
    painter.end();
    return image;
}

} // namespace picture
