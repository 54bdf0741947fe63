/*
 * Checks the arithmetic behind a picture change: which kind is used at a position, where both
 * pictures stand at a given progress, which part of a picture the motion shows, and how many
 * milliseconds a change takes. The functions get plain numbers and their results are compared at
 * once, so no window, clock or image is involved.
 */
#include "show/Transition.h"

#include "show/CShowParam.h"

#include <gtest/gtest.h>

#include <utility>

#include <set>

using show::LayoutAt;
using show::TransitionInto;
using show::TransitionKind;

TEST(Transition, OnePerPictureDependsOnThePositionOnlyAndVaries) {
    std::set<TransitionKind> seen;
    for (int position = 1; position <= 11; ++position) {
        const TransitionKind kind = TransitionInto(12, position);
        EXPECT_GE(static_cast<int>(kind), 1);
        EXPECT_LE(static_cast<int>(kind), 11);
        // The last round compares position 11 with 12, which repeats position 1, so the seam
        // between two cycles is covered as well.
        EXPECT_NE(kind, TransitionInto(12, position + 1)) << "neighbours differ";
        EXPECT_EQ(kind, TransitionInto(12, position + 11));
        seen.insert(kind);
    }
    EXPECT_EQ(seen.size(), 11u) << "every kind comes round";
    // 13 and -1 lie outside the settings and fall back to a cut instead of failing.
    EXPECT_EQ(TransitionInto(13, 1), TransitionKind::kCut);
    EXPECT_EQ(TransitionInto(-1, 1), TransitionKind::kCut);
    EXPECT_EQ(TransitionInto(5, 9), TransitionKind::kWipeFromTop);
}

TEST(Transition, LayoutsAtTheirMiddle) {
    struct Case {
        TransitionKind kind;
        double outOpacity, inOpacity;
        // The clip values are edges, not a width and height: left 50 with right 200 shows 150
        // columns.
        int outDx, outDy, inDx, inDy, clipLeft, clipTop, clipRight, clipBottom;
        bool outHidden;
    };
    // A 200 x 100 area at 3/4 of the way.
    const Case cases[] = {
        {TransitionKind::kCrossFade, 1, 0.75, 0, 0, 0, 0, 0, 0, 200, 100, false},
        {TransitionKind::kFadeThroughBackground, 1, 0.5, 0, 0, 0, 0, 0, 0, 200, 100, true},
        {TransitionKind::kWipeFromLeft, 1, 1, 0, 0, 0, 0, 0, 0, 150, 100, false},
        {TransitionKind::kWipeFromRight, 1, 1, 0, 0, 0, 0, 50, 0, 200, 100, false},
        {TransitionKind::kWipeFromTop, 1, 1, 0, 0, 0, 0, 0, 0, 200, 75, false},
        {TransitionKind::kWipeFromBottom, 1, 1, 0, 0, 0, 0, 0, 25, 200, 100, false},
        {TransitionKind::kPushFromLeft, 1, 1, 150, 0, -50, 0, 0, 0, 200, 100, false},
        {TransitionKind::kPushFromRight, 1, 1, -150, 0, 50, 0, 0, 0, 200, 100, false},
        {TransitionKind::kPushFromTop, 1, 1, 0, 75, 0, -25, 0, 0, 200, 100, false},
        {TransitionKind::kPushFromBottom, 1, 1, 0, -75, 0, 25, 0, 0, 200, 100, false},
    };
    // Progress 0.75 of 200 is 150 and of 100 is 75. In a push from the left the incoming picture
    // still lacks 50 pixels, so it stands at -50 while the outgoing one has moved to 150, and the
    // two stay edge to edge.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const auto l = LayoutAt(c.kind, 0.75, 200, 100);
        EXPECT_DOUBLE_EQ(l.outOpacity, c.outOpacity);
        EXPECT_DOUBLE_EQ(l.inOpacity, c.inOpacity);
        EXPECT_EQ(l.outHidden, c.outHidden);
        EXPECT_EQ((std::vector<int>{l.outDx, l.outDy, l.inDx, l.inDy, l.clipLeft, l.clipTop,
                                    l.clipRight, l.clipBottom}),
                  (std::vector<int>{c.outDx, c.outDy, c.inDx, c.inDy, c.clipLeft, c.clipTop,
                                    c.clipRight, c.clipBottom}));
        const auto end = LayoutAt(c.kind, 1.0, 200, 100);
        EXPECT_TRUE(end.inOpacity == 1.0 && end.inDx == 0 && end.inDy == 0 && end.clipLeft == 0 &&
                    end.clipTop == 0 && end.clipRight == 200 && end.clipBottom == 100)
            << "ends on the incoming picture whole";
    }
    const auto zoom = LayoutAt(TransitionKind::kZoomIn, 0.5, 200, 100);
    EXPECT_DOUBLE_EQ(zoom.inScale, 0.75);
    // Progress beyond 1 counts as finished, so 7.0 gives full opacity.
    EXPECT_DOUBLE_EQ(LayoutAt(TransitionKind::kCrossFade, 7.0, 10, 10).inOpacity, 1.0);
}

TEST(Transition, MotionGoesFromTheWholePictureTowardsACorner) {
    const auto start = show::MotionAt(1, 3, 0.0);
    EXPECT_DOUBLE_EQ(start.size, 1.0);
    const auto end = show::MotionAt(1, 3, 1.0); // position 3: the bottom right corner
    EXPECT_DOUBLE_EQ(end.size, 0.85);
    // The visible part is 0.85 wide, so a left edge at 0.15 puts its right edge exactly on the
    // picture's.
    EXPECT_DOUBLE_EQ(end.left, 1.0 - 0.85);
    EXPECT_DOUBLE_EQ(end.top, 1.0 - 0.85);
    EXPECT_DOUBLE_EQ(show::MotionAt(2, 3, 0.0).size, 0.85) << "away: starts close";
    EXPECT_DOUBLE_EQ(show::MotionAt(1, 1, 1.0).left, 0.0);
    EXPECT_DOUBLE_EQ(show::MotionAt(9, 1, 1.0).size, 1.0);
}

TEST(Transition, TimeIsZeroForACutAndTheDefaultOutOfRange) {
    show::CShowParam p;
    EXPECT_EQ(show::TransitionMs(p), 0);
    p.transition = 4;
    // A time outside the range is replaced by 1000, not moved to the nearest limit: 99 becomes
    // 1000, while 100 and 5000 are kept.
    for (const auto& [stored, used] :
         {std::pair{90000, 1000}, std::pair{99, 1000}, std::pair{-5, 1000}, std::pair{100, 100},
          std::pair{5000, 5000}, std::pair{2300, 2300}}) {
        p.transTime = stored;
        EXPECT_EQ(show::TransitionMs(p), used) << "stored " << stored;
    }
}
