#pragma once
// Small BMP files built in memory for the decoder's tests: a picture of four
// quadrants (red, green / blue, white from the top) in the encodings the
// reader knows, and an RLE8 file that claims a huge size in few bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace bmp_bytes {

enum class Encoding { Rle8, Rle4, Palette8, Rgb24, Rgb24TopDown };

/// Palette indices of the quadrants; index 0 (black) is what RLE skips leave.
inline int QuadrantIndex(int x, int y, int width, int height) {
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    return 1 + (bottom ? 2 : 0) + (right ? 1 : 0);
}

/// 0xAARRGGBB of palette entry `index`: black, red, green, blue, white.
inline std::uint32_t PaletteColour(int index) {
    static const std::uint32_t colours[] = {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu,
                                            0xFFFFFFFFu};
    return colours[index];
}

inline void Put16(std::string& s, std::uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8 & 0xFF));
}
inline void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

/// A whole BMP file: file header, 40-byte info header, palette, pixels.
inline std::string File(std::int32_t width, std::int32_t height, int bits, int compression,
                        const std::string& pixels) {
    std::string palette;
    if (bits <= 8) {
        for (int i = 0; i < (1 << bits); ++i) {
            const std::uint32_t c = i < 5 ? PaletteColour(i) : 0;
            Put32(palette, c & 0x00FFFFFFu); // B, G, R, 0
        }
    }
    const std::uint32_t offset = 14 + 40 + static_cast<std::uint32_t>(palette.size());
    std::string out = "BM";
    Put32(out, offset + static_cast<std::uint32_t>(pixels.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, static_cast<std::uint32_t>(compression));
    Put32(out, static_cast<std::uint32_t>(pixels.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, bits <= 8 ? (1u << bits) : 0);
    Put32(out, 0);
    return out + palette + pixels;
}

/// The four-quadrant picture of `width` x `height` (both even) in `encoding`.
inline std::string Quadrants(Encoding encoding, int width, int height) {
    std::string pixels;
    const bool topDown = encoding == Encoding::Rgb24TopDown;
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        const int left = QuadrantIndex(0, y, width, height);
        const int right = QuadrantIndex(width - 1, y, width, height);
        switch (encoding) {
        case Encoding::Rle8:
            pixels += {static_cast<char>(width / 2),
                       static_cast<char>(left),
                       static_cast<char>(width / 2),
                       static_cast<char>(right),
                       0,
                       0};
            break;
        case Encoding::Rle4:
            pixels += {static_cast<char>(width / 2),
                       static_cast<char>(left << 4 | left),
                       static_cast<char>(width / 2),
                       static_cast<char>(right << 4 | right),
                       0,
                       0};
            break;
        case Encoding::Palette8:
            for (int x = 0; x < width; ++x)
                pixels.push_back(static_cast<char>(QuadrantIndex(x, y, width, height)));
            pixels.resize(pixels.size() + (4 - width % 4) % 4, '\0');
            break;
        case Encoding::Rgb24:
        case Encoding::Rgb24TopDown:
            for (int x = 0; x < width; ++x) {
                const std::uint32_t c = PaletteColour(QuadrantIndex(x, y, width, height));
                pixels += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8 & 0xFF),
                           static_cast<char>(c >> 16 & 0xFF)};
            }
            pixels.resize(pixels.size() + (4 - width * 3 % 4) % 4, '\0');
            break;
        }
    }
    const bool rle = encoding == Encoding::Rle8 || encoding == Encoding::Rle4;
    if (rle)
        pixels += {0, 1};
    const int bits = encoding == Encoding::Rle4                                     ? 4
                     : encoding == Encoding::Rle8 || encoding == Encoding::Palette8 ? 8
                                                                                    : 24;
    const int compression = encoding == Encoding::Rle8 ? 1 : encoding == Encoding::Rle4 ? 2 : 0;
    return File(width, topDown ? -height : height, bits, compression, pixels);
}

/// An RLE8 file of the fewest bytes the reader takes (256 KB) that claims `side` x `side`
/// pixels: each row holds one short run and its end.
inline std::string HugeRle8(std::int32_t side) {
    std::string pixels;
    pixels.reserve(static_cast<std::size_t>(side) * 4 + 2);
    for (std::int32_t y = 0; y < side; ++y)
        pixels += {16, static_cast<char>(1 + y % 4), 0, 0};
    pixels += {0, 1};
    // The reader refuses a claim of more than 1024 pixels a byte; what lies
    // after the end mark is not read.
    const std::size_t least =
        static_cast<std::size_t>(side) * static_cast<std::size_t>(side) / 1024;
    if (pixels.size() < least)
        pixels.resize(least, '\0');
    return File(side, side, 8, 1, pixels);
}

} // namespace bmp_bytes
