// What the picture loader decides from the first bytes before any decoder
// sees them: the format, the metafile frame, whether a JPEG is complete, and
// the size a picture is decoded at.

#include "picture/core/JpegCheck.h"
#include "picture/core/MetafileHeader.h"
#include "picture/core/PictureFormat.h"
#include "picture/core/PictureGeometry.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

// Uses four bytes for a size hint and hands the rest to each header check in turn. The format and
// JPEG checks only have to return, so their answers are dropped. When a metafile header is found,
// its frame is converted to pixels at three resolutions and scaled to the hint, and both steps are
// held to their limits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(data, size);
    // Twelve bits a side, so 0 to 4095: a hint may be zero or far larger than the picture.
    const int hintWidth = input.Byte() | (input.Byte() & 0x0F) << 8;
    const int hintHeight = input.Byte() | (input.Byte() & 0x0F) << 8;
    const std::string_view rest = input.Rest();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rest.data());

    (void)picture::SniffPictureFormat(bytes, rest.size());
    (void)picture::IsCompleteJpeg(bytes, rest.size());
    if (const auto header = picture::ReadMetafileHeader(bytes, rest.size())) {
        fuzz::Require(header->himetricWidth > 0 && header->himetricHeight > 0,
                      "a metafile frame is never empty");
        for (int dpi : {72, 96, 144}) {
            const picture::PixelSize full{picture::HimetricToPixels(header->himetricWidth, dpi),
                                          picture::HimetricToPixels(header->himetricHeight, dpi)};
            // Skips this resolution only: a frame too large at 144 dpi may still be allowed at 72,
            // whatever the order.
            if (!picture::IsAllowedPictureSize(full.width, full.height))
                continue;
            // Even a zero hint must give at least 1 x 1, and a 4095 hint must not enlarge a
            // smaller frame.
            const picture::PixelSize target = picture::DecodeSizeFor(full, {hintWidth, hintHeight});
            fuzz::Require(target.width >= 1 && target.height >= 1 && target.width <= full.width &&
                              target.height <= full.height,
                          "a picture is decoded no larger than itself and at least 1 x 1");
        }
    }
    return 0;
}
