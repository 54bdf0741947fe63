/*
 * Gives every kind of metafile the same renderer class, telling it the kind.
 */
#include "picture/MetafileDecoder.h"

#include "picture/SvgMetafileDecoder.h"

namespace picture {

MetafileDecoder::~MetafileDecoder() = default;

std::unique_ptr<MetafileDecoder> MetafileDecoder::For(MetafileKind kind) {
    return std::make_unique<SvgMetafileDecoder>(kind);
}

} // namespace picture
