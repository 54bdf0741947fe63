#pragma once
// Placeable WMF through libwmf's bitmap output, which keeps colours exact.

#include "picture/MetafileDecoder.h"

namespace picture {

class WmfDecoder final : public MetafileDecoder {
public:
    QImage Render(const std::uint8_t* bytes, std::size_t count, QSize size) const override;
};

} // namespace picture
