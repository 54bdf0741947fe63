// The thumbnails' JPEG decoder on any bytes, asked for a long side as the
// thumbnail sizes ask (88 to 512 pixels).

#include "picture/core/PictureGeometry.h"
#include "picture/core/ScaledJpegDecoder.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Turns one byte into the wanted long side and decodes the rest as a JPEG. Undecodable input ends
// the run quietly; a decoded picture must have an allowed stored size, stay within it, fill its
// pixel buffer exactly, reach the wanted side where it can, and be opaque.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader input(data, size);
    // Multiplied before dividing, or all bytes but 255 would give 88. Byte 128 gives 88 + 212 =
    // 300.
    const int minLongSide = 88 + input.Byte() * 424 / 255;
    const std::string_view rest = input.Rest();
    const auto decoded = picture::DecodeScaledJpeg(
        reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size(), minLongSide);
    if (!decoded)
        return 0;
    fuzz::Require(picture::IsAllowedPictureSize(decoded->storedWidth, decoded->storedHeight),
                  "only allowed sizes are decoded");
    fuzz::Require(decoded->width >= 1 && decoded->height >= 1 &&
                      decoded->width <= decoded->storedWidth &&
                      decoded->height <= decoded->storedHeight,
                  "decoded no larger than stored");
    // The cast makes the product a size_t, not an int that could overflow.
    fuzz::Require(decoded->rgb.size() == static_cast<std::size_t>(decoded->width) * decoded->height,
                  "one value per pixel");
    const int longSide = std::max(decoded->width, decoded->height);
    const int storedLong = std::max(decoded->storedWidth, decoded->storedHeight);
    // A small original sets the limit: stored at 60 with 300 asked for, 60 is enough.
    fuzz::Require(longSide >= std::min(minLongSide, storedLong), "large enough for the thumbnail");
    fuzz::Require(std::all_of(decoded->rgb.begin(), decoded->rgb.end(),
                              [](std::uint32_t p) { return p >> 24 == 0xFF; }),
                  "every pixel opaque");
    return 0;
}
