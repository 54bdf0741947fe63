// The picture loader on JPEG, GIF, BMP/DIB, ICO, PNG, WebP, TIFF, HEIC, AVIF
// and JPEG XL bytes (and its header-only size reader), with a size hint as
// the show window and the thumbnails give one. Metafiles have targets of
// their own.

#include "picture/PictureDecoder.h"
#include "picture/core/PictureFormat.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(data, size);
    picture::DecodeRequest request;
    // A hint of 0 asks for the full size, as a single picture is shown.
    request.hint = {input.Byte() * 8, input.Byte() * 8};
    const std::string_view rest = input.Rest();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(rest.data());
    const picture::PictureFormat format = picture::SniffPictureFormat(bytes, rest.size());
    if (format == picture::PictureFormat::Wmf || format == picture::PictureFormat::Emf)
        return 0;
    // The thumbnail cache asks the size from the header first.
    (void)picture::ReadPictureSize(bytes, rest.size(), request);
    const picture::DecodedPicture decoded = picture::DecodePicture(bytes, rest.size(), request);
    if (decoded.ok()) {
        fuzz::Require(!decoded.full.isEmpty(), "a decoded picture has a size");
        if (!request.hint.isEmpty())
            fuzz::Require(decoded.image.width() <= request.hint.width &&
                              decoded.image.height() <= request.hint.height,
                          "a picture is kept no larger than the hint");
    }
    return 0;
}
