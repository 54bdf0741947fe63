#pragma once
// Our own reader of BMP files, for the variants that programs write and Qt's
// reader refuses: top-down rows at every depth, 16- and 32-bit pixels with
// BITFIELDS masks, RLE4/RLE8 with deltas and early ends, OS/2 headers and
// palettes shorter than the depth allows. No Qt: the loader wraps the pixels.

#include "picture/core/PictureGeometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace picture {

/// True when the bytes are a bitmap without its file header, as the clipboard
/// and some programs save a .dib: an info header of a known size first.
bool IsHeaderlessDib(const std::uint8_t* bytes, std::size_t count);
/// A headerless DIB with the file header put before it, for DecodeBmp.
std::vector<std::uint8_t> DibAsBmpFile(const std::uint8_t* bytes, std::size_t count);

struct BmpPixels {
    /// The size the file stores.
    PixelSize full;
    /// The size decoded: `full` or smaller, as the hint asked.
    int width = 0;
    int height = 0;
    /// Top row first, one 0xAARRGGBB value per pixel.
    std::vector<std::uint32_t> argb;
    /// False when every pixel is opaque.
    bool hasAlpha = false;
};

/// The picture in the bytes of a BMP file ("BM" and its file header first),
/// decoded at DecodeSizeFor(stored size, hint): rows are scaled as they are
/// read, so memory follows the decoded size, not the stored one. Nothing when
/// the bytes are no valid BMP, are cut short or claim a size beyond
/// kMaxPicturePixels (checked before any pixel memory is taken). Memory that
/// cannot be had throws std::bad_alloc; the picture loader refuses the
/// picture then.
std::optional<BmpPixels> DecodeBmp(const std::uint8_t* bytes, std::size_t count,
                                   PixelSize hint = {});

/// The size DecodeBmp would find, from the headers alone; nothing where
/// DecodeBmp would refuse the headers (beyond kMaxPicturePixels included).
std::optional<PixelSize> BmpSize(const std::uint8_t* bytes, std::size_t count);

} // namespace picture
