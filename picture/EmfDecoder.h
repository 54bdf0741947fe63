#pragma once
// EMF (EMF+ included) converted to SVG by libemf2svg and drawn with QtSvg.

#include "picture/MetafileDecoder.h"

namespace picture {

class EmfDecoder final : public MetafileDecoder {
public:
    QImage Render(const std::uint8_t* bytes, std::size_t count, QSize size) const override;
};

} // namespace picture
