#pragma once
// WMF and EMF (EMF+ included), converted to SVG by libemf2svg in the child
// (WMF rewritten as EMF first) and drawn with QtSvg. One converter for both
// kinds: libwmf's own bitmap output left fills out, moved pies and lost
// underlines.

#include "picture/MetafileDecoder.h"

#include <string_view>

namespace picture {

class SvgMetafileDecoder final : public MetafileDecoder {
public:
    explicit SvgMetafileDecoder(MetafileKind kind) : kind_(kind) {}
    QImage Render(const std::uint8_t* bytes, std::size_t count, QSize size) const override;

private:
    MetafileKind kind_;
};

} // namespace picture
