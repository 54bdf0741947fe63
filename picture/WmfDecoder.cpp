#include "picture/WmfDecoder.h"

#include "picture/core/MetafileChild.h"

namespace picture {

QImage WmfDecoder::Render(const std::uint8_t* bytes, std::size_t count, QSize size) const {
    if (!bytes || count == 0 || size.isEmpty())
        return {};
    // libwmf draws in the child; what comes back is a PNG for Qt to read.
    std::string png;
    if (!RunMetafileHelper("wmf", size.width(), size.height(), bytes, count, png))
        return {};
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                            static_cast<int>(png.size()), "png") ||
        image.size() != size)
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace picture
