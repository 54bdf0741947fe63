/*
 * Checks the arithmetic that places and sizes pictures and the reading of metafile headers.
 * FitRect, MulDiv and DecodeSizeFor are run against worked results, and the size limit is tried on
 * both sides. For the metafiles, small WMF and EMF headers are put together byte by byte in memory
 * and their frame is read back in hundredths of a millimetre. Nothing is drawn or read from disk,
 * so a failure points at a calculation or a header check.
 */
#include "picture/core/FitRect.h"
#include "picture/core/MetafileHeader.h"
#include "picture/core/PictureGeometry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace kit {

// gtest finds this through the argument's type, so it has to stand in Rect's own namespace;
// failures then show the coordinates.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

} // namespace kit

namespace picture {

using kit::Rect;

namespace {

// In the first case a 100 x 50 picture goes into 200 x 200 with margin 1: left is 1 + (200 - 100)
// / 2 = 51, top is 1 + (200 - 50) / 2 = 76, and adding the picture's size gives 151 and 126.
struct FitCase {
    Rect area;
    int margin;
    int width;
    int height;
    Rect expected;
};

class FitRectTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitRectTable, Places) {
    const auto& c = GetParam();
    EXPECT_EQ(FitRect(c.area, c.margin, c.width, c.height), c.expected);
    // The overload with separate coordinates and an output rectangle must give the same result.
    Rect out;
    FitRect(c.area.left, c.area.top, c.area.right, c.area.bottom, c.margin, c.width, c.height, out);
    EXPECT_EQ(out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitRectTable,
    ::testing::Values(
        // smaller in both directions: natural size, centred, shifted by the margin
        FitCase{{0, 0, 200, 200}, 1, 100, 50, {51, 76, 151, 126}},
        FitCase{{0, 0, 201, 201}, 0, 100, 50, {50, 75, 150, 125}},
        // wider than tall / taller than wide
        FitCase{{0, 0, 200, 200}, 0, 400, 200, {0, 50, 200, 150}},
        FitCase{{0, 0, 200, 200}, 0, 200, 400, {50, 0, 150, 200}},
        // exactly as large: ratio 1, fills the area
        FitCase{{0, 0, 200, 200}, 0, 200, 200, {0, 0, 200, 200}},
        // equal in one direction only takes the scaling branch
        FitCase{{0, 0, 200, 100}, 0, 200, 50, {0, 25, 200, 75}},
        // the area's left and top only enter through its size
        FitCase{{30, 40, 230, 240}, 5, 100, 50, {55, 80, 155, 130}},
        // truncation of the scaled side
        FitCase{{0, 0, 100, 100}, 0, 300, 200, {0, 17, 100, 83}},
        FitCase{{0, 0, 100, 100}, 0, 200, 300, {17, 0, 83, 100}},
        // empty area and a picture that does not fit: nothing to draw
        FitCase{{0, 0, 0, 100}, 3, 50, 50, {3, 3, 3, 3}},
        FitCase{{0, 0, 100, 0}, 0, 50, 50, {0, 0, 0, 0}}));

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3. A zero divisor gives -1 instead of
// a division error.
TEST(PictureGeometry, MulDivRoundsToNearest) {
    EXPECT_EQ(MulDiv(2540, 96, 2540), 96);
    EXPECT_EQ(MulDiv(13229, 96, 2540), 500); // 499.99...
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(1 << 30, 1 << 10, 1 << 10), 1 << 30); // 64-bit intermediate
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(PictureGeometry, DecodeSizeNeverEnlargesAndKeepsAspect) {
    struct Case {
        PixelSize full, hint, expected;
    };
    // The smaller ratio decides: 1080 / 4000 = 0.27 beats 1920 / 6000 = 0.32, so 6000 becomes
    // 1620. The other side is rounded, 58.67 to 59, and never drops below 1. An empty hint keeps
    // the full size.
    const std::vector<Case> cases = {
        {{6000, 4000}, {1920, 1080}, {1620, 1080}},
        {{4000, 6000}, {1920, 1080}, {720, 1080}},
        {{6000, 4000}, {88, 88}, {88, 59}},
        {{800, 600}, {1920, 1080}, {800, 600}},
        {{800, 600}, {}, {800, 600}},
        {{10000, 1}, {88, 88}, {88, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeSizeFor(c.full, c.hint), c.expected)
            << c.full.width << "x" << c.full.height << " in " << c.hint.width;
}

// 16384 x 16384, or 268435456 pixels, is still allowed. 50000 x 50000 is 2.5 billion, more than a
// signed 32-bit int can hold.
TEST(PictureGeometry, RefusesHugeClaims) {
    EXPECT_TRUE(IsAllowedPictureSize(6000, 4000));
    EXPECT_TRUE(IsAllowedPictureSize(16384, 16384));
    EXPECT_FALSE(IsAllowedPictureSize(50000, 50000));
    EXPECT_FALSE(IsAllowedPictureSize(0, 10));
    EXPECT_FALSE(IsAllowedPictureSize(1LL << 40, 1));
}

// A placeable header of 22 bytes followed by a standard WMF header of 18. Left and top stay 0, so
// right and bottom are the frame's width and height in units of 1/inch.
std::vector<std::uint8_t> PlaceableWmf(int right, int bottom, int inch) {
    std::vector<std::uint8_t> b(22 + 18, 0);
    b[0] = 0xD7, b[1] = 0xCD, b[2] = 0xC6, b[3] = 0x9A;
    // Numbers are stored low byte first: 1440 is 0x05A0 and becomes A0 05.
    b[10] = static_cast<std::uint8_t>(right & 0xFF), b[11] = static_cast<std::uint8_t>(right >> 8);
    b[12] = static_cast<std::uint8_t>(bottom & 0xFF);
    b[13] = static_cast<std::uint8_t>(bottom >> 8);
    b[14] = static_cast<std::uint8_t>(inch & 0xFF), b[15] = static_cast<std::uint8_t>(inch >> 8);
    // Type 1 and a header length of 9 words, which are the 18 bytes reserved above.
    b[22] = 1, b[24] = 9;
    return b;
}

TEST(MetafileHeader, PlaceableWmfFrameInHimetric) {
    auto wmf = PlaceableWmf(1440, 720, 1440); // 1 x 0.5 inch
    const auto header = ReadMetafileHeader(wmf.data(), wmf.size());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->kind, MetafileKind::Wmf);
    EXPECT_EQ(header->himetricWidth, 2540);
    EXPECT_EQ(header->himetricHeight, 1270);
    // 2540 hundredths of a millimetre are one inch, so at 96 dpi the width is 96 pixels.
    EXPECT_EQ(HimetricToPixels(header->himetricWidth, 96), 96);

    EXPECT_FALSE(ReadMetafileHeader(wmf.data(), 30)) << "cut inside the header";
    // Zero units per inch would mean dividing by zero when the frame is converted.
    auto noInch = PlaceableWmf(1440, 720, 0);
    EXPECT_FALSE(ReadMetafileHeader(noInch.data(), noInch.size()));
    auto badType = PlaceableWmf(1440, 720, 1440);
    badType[22] = 7;
    EXPECT_FALSE(ReadMetafileHeader(badType.data(), badType.size()));
}

TEST(MetafileHeader, EmfFrame) {
    std::vector<std::uint8_t> emf(108, 0);
    emf[0] = 1;
    emf[4] = 108;
    // Writes all four bytes, low one first, so a later put fully replaces the earlier value.
    auto put = [&](std::size_t at, std::int32_t v) {
        for (int i = 0; i < 4; ++i)
            emf[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
    };
    // The frame as left, top, right and bottom, already in hundredths of a millimetre: 5180 - 100
    // = 5080 wide and 2740 - 200 = 2540 high.
    put(24, 100), put(28, 200), put(32, 5180), put(36, 2740);
    emf[40] = ' ', emf[41] = 'E', emf[42] = 'M', emf[43] = 'F';
    const auto header = ReadMetafileHeader(emf.data(), emf.size());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->kind, MetafileKind::Emf);
    EXPECT_EQ(header->himetricWidth, 5080);
    EXPECT_EQ(header->himetricHeight, 2540);

    put(4, 4000); // record longer than the file
    EXPECT_FALSE(ReadMetafileHeader(emf.data(), emf.size()));
    // The length is made valid again, so that only the changed signature can cause the next
    // refusal.
    put(4, 108);
    emf[41] = 'X';
    EXPECT_FALSE(ReadMetafileHeader(emf.data(), emf.size()));
    EXPECT_FALSE(ReadMetafileHeader(nullptr, 0));
}

} // namespace
} // namespace picture
