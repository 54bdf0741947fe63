#pragma once
// JPEG XL pictures through libjxl.

#include "picture/PictureDecoder.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace picture {

/// The first frame of a JPEG XL file, upright: the decoder applies the
/// orientation the file's header stores.
DecodedPicture DecodeJxl(const std::uint8_t* bytes, std::size_t count,
                         const DecodeRequest& request);

/// The upright size from the file's basic information; nothing for bytes
/// libjxl refuses or a size beyond kMaxPicturePixels.
std::optional<PixelSize> JxlSize(const std::uint8_t* bytes, std::size_t count);

} // namespace picture
