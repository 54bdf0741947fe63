// QRect's right and bottom are its last pixel, ours lie just outside: the
// crossing must keep the covered pixels, not the numbers of the far edges.

#include "kit/QtRect.h"

#include <gtest/gtest.h>

namespace {

struct Crossing {
    kit::Rect ours;
    QRect qt;
};

class QtRectCrossing : public ::testing::TestWithParam<Crossing> {};

TEST_P(QtRectCrossing, KeepsThePixelsBothWays) {
    const auto& c = GetParam();
    EXPECT_EQ(kit::ToQRect(c.ours), c.qt);
    EXPECT_EQ(kit::FromQRect(c.qt), c.ours);
    EXPECT_EQ(kit::ToQRect(c.ours).isEmpty(), c.ours.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QtRectCrossing,
    ::testing::Values(Crossing{{13, 13, 787, 567}, QRect(13, 13, 774, 554)},
                      Crossing{{-10, -20, 310, 220}, QRect(-10, -20, 320, 240)},
                      Crossing{{0, 0, 1, 1}, QRect(0, 0, 1, 1)},   // a single pixel
                      Crossing{{5, 5, 5, 9}, QRect(5, 5, 0, 4)})); // empty

} // namespace
