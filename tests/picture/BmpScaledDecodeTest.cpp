// The BMP reader decodes at the size a picture is drawn: each encoding, at
// sizes it divides evenly and at one it does not, keeps its corners and
// averages the stored pixels each kept pixel stands for.

#include "picture/core/BmpDecoder.h"

#include "tests/picture/BmpBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

using bmp_bytes::Encoding;
using picture::PixelSize;

std::optional<picture::BmpPixels> Decode(const std::string& bytes, PixelSize hint) {
    return picture::DecodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                              hint);
}

std::string Hex(std::uint32_t p) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", p);
    return text;
}

struct ScaledCase {
    PixelSize hint;
    PixelSize decoded;
    // Top left, top right, bottom left, bottom right.
    std::uint32_t corners[4];
};

constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

const ScaledCase kCases[] = {
    {{}, {16, 8}, {kRed, kGreen, kBlue, kWhite}},
    {{100, 100}, {16, 8}, {kRed, kGreen, kBlue, kWhite}},
    {{8, 8}, {8, 4}, {kRed, kGreen, kBlue, kWhite}},
    {{4, 4}, {4, 2}, {kRed, kGreen, kBlue, kWhite}},
    // Six columns of sixteen: kept columns stand for two or three stored ones.
    {{6, 6}, {6, 3}, {kRed, kGreen, kBlue, kWhite}},
    // One row: each pixel is the mean of its column of quadrants.
    {{2, 2}, {2, 1}, {0xFF800080u, 0xFF80FF80u, 0xFF800080u, 0xFF80FF80u}},
    {{1, 1}, {1, 1}, {0xFF808080u, 0xFF808080u, 0xFF808080u, 0xFF808080u}},
};

class BmpScaled : public ::testing::TestWithParam<Encoding> {};

TEST_P(BmpScaled, KeepsTheSizeAndCornersAtEveryHint) {
    const std::string bytes = bmp_bytes::Quadrants(GetParam(), 16, 8);
    for (const ScaledCase& c : kCases) {
        const std::string at =
            "hint " + std::to_string(c.hint.width) + "x" + std::to_string(c.hint.height);
        const auto pixels = Decode(bytes, c.hint);
        ASSERT_TRUE(pixels) << at;
        EXPECT_EQ(pixels->full, (PixelSize{16, 8})) << at;
        ASSERT_EQ(pixels->width, c.decoded.width) << at;
        ASSERT_EQ(pixels->height, c.decoded.height) << at;
        ASSERT_EQ(pixels->argb.size(), static_cast<std::size_t>(c.decoded.width) * c.decoded.height)
            << at;
        const std::size_t w = pixels->width;
        const std::size_t last = pixels->argb.size() - w;
        const std::uint32_t corners[4] = {pixels->argb[0], pixels->argb[w - 1], pixels->argb[last],
                                          pixels->argb[last + w - 1]};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Hex(corners[i]), Hex(c.corners[i])) << at << ", corner " << i;
        EXPECT_FALSE(pixels->hasAlpha) << at;
    }
}

std::string EncodingName(const ::testing::TestParamInfo<Encoding>& info) {
    static const char* const names[] = {"Rle8", "Rle4", "Palette8", "Rgb24", "Rgb24TopDown"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Encodings, BmpScaled,
                         ::testing::Values(Encoding::Rle8, Encoding::Rle4, Encoding::Palette8,
                                           Encoding::Rgb24, Encoding::Rgb24TopDown),
                         EncodingName);

TEST(BmpScaled, AHugeRleClaimDecodesSmallInLittleMemory) {
    // 16384 x 16384 in 256 KB: shown on a screen, it takes the screen's
    // size in memory. Rows without pixels keep the first palette colour.
    const std::string bytes = bmp_bytes::HugeRle8(16384);
    const auto pixels = Decode(bytes, {1024, 768});
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->full, (PixelSize{16384, 16384}));
    EXPECT_EQ(pixels->width, 768);
    EXPECT_EQ(pixels->height, 768);
    EXPECT_EQ(pixels->argb.size(), 768u * 768u);
    // Each row starts with 16 coloured pixels of 16384: the left column keeps
    // 16 / 21.33 of a colour, the right one is black.
    EXPECT_EQ(Hex(pixels->argb[767]), Hex(0xFF000000u));
    EXPECT_NE(Hex(pixels->argb[0]), Hex(0xFF000000u));
}

} // namespace
