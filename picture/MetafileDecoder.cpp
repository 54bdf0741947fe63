/*
 * Picks the renderer for a metafile kind: WMF has its own, and anything else goes to the EMF
 * renderer.
 */
#include "picture/MetafileDecoder.h"

#include "picture/EmfDecoder.h"
#include "picture/WmfDecoder.h"

namespace picture {

MetafileDecoder::~MetafileDecoder() = default;

std::unique_ptr<MetafileDecoder> MetafileDecoder::For(MetafileKind kind) {
    if (kind == MetafileKind::Wmf)
        return std::make_unique<WmfDecoder>();
    return std::make_unique<EmfDecoder>();
}

} // namespace picture
