// The WMF and EMF decoders (WMF rewritten as EMF, libemf2svg and Qt's SVG
// renderer behind our metafile interface), on bytes that passed the header
// check.

#include "picture/PictureDecoder.h"
#include "picture/core/MetafileHeader.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

#ifndef GLIMM_FUZZ_METAFILE_KIND
#error "GLIMM_FUZZ_METAFILE_KIND names the metafile kind this target decodes"
#endif

// Spends two input bytes on a size hint and treats the rest as the metafile. The header is read
// first, and only a file of the one kind this build is compiled for goes on to the decoder. A
// refused file or a failed decode is a normal end; the size is checked only on success.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(data, size);
    picture::DecodeRequest request;
    // Each side runs from 1 (byte 0) to 1021 (255 * 4 + 1), never 0, so the size check below has a
    // real bound.
    request.hint = {input.Byte() * 4 + 1, input.Byte() * 4 + 1};
    const std::string_view rest = input.Rest();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rest.data());
    const auto header = picture::ReadMetafileHeader(bytes, rest.size());
    if (!header || header->kind != picture::MetafileKind::GLIMM_FUZZ_METAFILE_KIND)
        return 0;
    const picture::DecodedPicture decoded = picture::DecodePicture(bytes, rest.size(), request);
    if (decoded.ok())
        fuzz::Require(decoded.image.width() <= request.hint.width &&
                          decoded.image.height() <= request.hint.height,
                      "a metafile is drawn no larger than the hint");
    return 0;
}
