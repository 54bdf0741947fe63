#pragma once
// Vector pictures (WMF, EMF) are drawn once into a raster at the size the
// picture will be shown at; each format has its own renderer behind this
// interface.

#include "picture/core/MetafileHeader.h"

#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace picture {

class MetafileDecoder {
public:
    virtual ~MetafileDecoder();
    /// The whole metafile drawn into an image of `size`; a null image when the
    /// bytes cannot be drawn.
    virtual QImage Render(const std::uint8_t* bytes, std::size_t count, QSize size) const = 0;

    /// The renderer for one kind of metafile.
    static std::unique_ptr<MetafileDecoder> For(MetafileKind kind);
};

} // namespace picture
