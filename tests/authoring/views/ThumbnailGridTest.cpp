/*
 * Checks the arithmetic that lays out a thumbnail grid: cell positions, bitmap sizes, shortened
 * names, scroll sizes, keyboard steps and the note about cut lists. Most checks are tables, where
 * a row of inputs and expected values runs through a parameterised test or a plain loop, and the
 * tests share no state. The tables rest on the same few measures: cells repeat every 91 pixels
 * across and 105 down from (1, 1), and bitmaps fit a box of 88. Changing one of these shifts
 * expected values in several tables at once. The scroll tests also take rectangles from
 * ThumbnailGrid, so an error in the grid can show up there too.
 */
#include "authoring/core/ThumbnailGrid.h"
#include "authoring/core/ThumbnailRules.h"
#include "authoring/core/ThumbnailScroll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace authoring {
namespace {

struct GridCase {
    const char* name;
    int clientWidth;
    // Origins of the leading positions, independent of `count`: "noCells" still expects position 0
    // at (1, 1).
    std::vector<GridPoint> firstCells;
    int count;
    GridRect extent; ///< after drawing `count` cells
};

class GridLayout : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridLayout, PlacesCellsAndMeasuresTheGrid) {
    const GridCase& c = GetParam();
    const ThumbnailGrid grid(c.clientWidth);
    for (std::size_t i = 0; i < c.firstCells.size(); ++i)
        EXPECT_EQ(grid.CellOrigin(static_cast<int>(i)), c.firstCells[i]) << "cell " << i;
    // The extent also covers the position after the last drawn cell. With one column and 2 cells,
    // the third position starts at 211, so the bottom is 211 + 105 = 316. While only the first row
    // is in use the bottom is 105, one less than the 106 that CellRect gives for that row.
    EXPECT_EQ(grid.Extent(c.count), c.extent);
}

// The lambda at the end turns each row's name into the test's name, so names must be unique here
// and hold only letters, digits and underscores, or GoogleTest rejects them.
INSTANTIATE_TEST_SUITE_P(
    Widths, GridLayout,
    ::testing::Values(
        // 92 + 182 exceeds 200: one cell a row.
        GridCase{"width200", 200, {{1, 1}, {1, 106}, {1, 211}}, 2, {1, 1, 92, 316}},
        // 274 holds two.
        GridCase{"width274", 274, {{1, 1}, {92, 1}, {1, 106}, {92, 106}}, 3, {1, 1, 183, 211}},
        GridCase{"width274OneCell", 274, {{1, 1}}, 1, {1, 1, 183, 105}},
        GridCase{"noCells", 274, {{1, 1}}, 0, {1, 1, 92, 105}},
        GridCase{"wide", 1000, {{1, 1}, {92, 1}, {183, 1}}, 4, {1, 1, 456, 105}}),
    [](const auto& info) { return std::string(info.param.name); });

// Right and bottom edges are exclusive: cell 0 is {1, 1, 92, 106}, so (91, 105) is its last pixel
// and (92, 1) already belongs to cell 1. FilledRect stops one pixel earlier on both sides. A hit
// needs both a cell under the point and an index below the count; (0, 0) lies in the margin before
// the first cell.
TEST(GridCells, RectanglesAndHits) {
    const ThumbnailGrid grid(274);
    EXPECT_EQ(grid.CellRect(1), (GridRect{92, 1, 183, 106}));
    EXPECT_EQ(grid.FilledRect(2), (GridRect{1, 106, 91, 210}));
    EXPECT_EQ(grid.HitTest({92, 1}, 3), 1);
    EXPECT_EQ(grid.HitTest({91, 105}, 3), 0);
    EXPECT_EQ(grid.HitTest({100, 110}, 3), -1) << "the fourth position holds no thumbnail";
    EXPECT_EQ(grid.HitTest({0, 0}, 3), -1);
    EXPECT_EQ(grid.HitTest({5, 5}, 0), -1);
}

// The box starts 1 pixel right of and 2 below the cell's origin, and half of the unused space goes
// before the bitmap. For 50 x 40 in cell (1, 1): x = 1 + 1 + (88 - 50) / 2 = 21 and y = 1 + 2 +
// (88 - 40) / 2 = 27.
TEST(GridCells, BitmapIsCentredInItsBox) {
    EXPECT_EQ(ThumbnailGrid::BitmapOrigin({1, 1}, 88, 88), (GridPoint{2, 3}));
    EXPECT_EQ(ThumbnailGrid::BitmapOrigin({92, 106}, 44, 88), (GridPoint{115, 108}));
    EXPECT_EQ(ThumbnailGrid::BitmapOrigin({1, 1}, 50, 40), (GridPoint{21, 27}));
}

struct SizeCase {
    int width, height;
    ThumbnailSize expected;
};

class ThumbnailSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ThumbnailSizes, ShrinkToTheBoxNeverEnlarge) {
    const SizeCase& c = GetParam();
    EXPECT_EQ(ThumbnailSizeFor(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

// The longer side becomes 88 and the other is rounded down: 4000 * 88 / 6000 = 58.67 gives 58. A
// very thin picture keeps at least one pixel, while a zero side gives an empty size.
INSTANTIATE_TEST_SUITE_P(Cases, ThumbnailSizes,
                         ::testing::Values(SizeCase{300, 600, {44, 88}}, SizeCase{50, 40, {50, 40}},
                                           SizeCase{6000, 4000, {88, 58}},
                                           SizeCase{4000, 6000, {58, 88}},
                                           SizeCase{88, 88, {88, 88}}, SizeCase{89, 89, {88, 88}},
                                           SizeCase{10000, 1, {88, 1}}, SizeCase{0, 10, {0, 0}}));

// A name placed with every character (the ellipsis too) `pixels` wide, as drawn.
struct ShownName {
    std::string text;
    bool centred;
};

// Stands in for real font metrics: PlaceName calls back with a candidate placement, and the width
// returned is that of the text the placement would draw. The measuring callback and the final
// result use the same `shown` lambda, so the text compared is the text measured.
ShownName PlaceFixedWidth(const std::string& name, int pixels = 6) {
    const auto shown = [&name](const NamePlacement& place) {
        if (!place.elided)
            return name;
        return name.substr(0, static_cast<std::size_t>(place.keepFront)) + "~" +
               name.substr(name.size() - static_cast<std::size_t>(place.keepBack));
    };
    const std::size_t dot = name.rfind('.');
    // A dot position of -1 tells PlaceName that the name has no dot at all.
    const NamePlacement place = PlaceName(
        static_cast<int>(name.size()), dot == std::string::npos ? -1 : static_cast<int>(dot),
        [&](const NamePlacement& p) { return pixels * static_cast<int>(shown(p).size()); });
    return {shown(place), place.centred};
}

// At 6 pixels a character 14 fit (84), at 8 pixels 11 fit (88). After the ellipsis and the
// extension, the rest is split between both ends of the stem, the front taking the odd character:
// "a_ver~hoto.jpg" keeps 5 and 4 beside the 4 of ".jpg". A width of exactly 88 fits but is not
// centred, whether the name was cut or not.
TEST(NameCut, LongNamesLoseTheirMiddleAndKeepTheExtension) {
    const struct {
        std::string name;
        int pixels;
        std::string shown; ///< "~" where the ellipsis is drawn
        bool centred;
    } cases[] = {
        {"abc.jpg", 6, "abc.jpg", true},
        // 14 characters are 84 pixels, still at most 87.
        {"abcdefghij.jpg", 6, "abcdefghij.jpg", true},
        // Exactly the box: whole, but from the cell's edge.
        {"abcdefg.jpg", 8, "abcdefg.jpg", false},
        // 15 characters are 90 pixels: both ends of the stem stay.
        {"holiday_01.jpeg", 6, "holi~y_01.jpeg", true},
        {"canon_hdr_YES.jpg", 6, "canon~_YES.jpg", true},
        {"canon_hdr_YES.jpg", 8, "can~YES.jpg", false},
        {"a_very_long_name_of_a_camera_photo.jpg", 6, "a_ver~hoto.jpg", true},
        {"abcdefghijklmnopqrstuvwxyz", 6, "abcdefg~uvwxyz", true},
        // A leading dot starts a name, not an extension.
        {".abcdefghijklmnopqrstuvwxyz", 6, ".abcdef~uvwxyz", true},
        // An extension wider than the box is cut with the rest.
        {"a.bcdefghijklmnopqrstuvwxyz", 6, "a.bcdef~uvwxyz", true},
        // Characters too wide for anything but the ellipsis.
        {"abc.jpg", 50, "~", true},
    };
    for (const auto& c : cases) {
        const ShownName shown = PlaceFixedWidth(c.name, c.pixels);
        EXPECT_EQ(shown.text, c.shown) << c.name << " at " << c.pixels;
        EXPECT_EQ(shown.centred, c.centred) << c.name << " at " << c.pixels;
    }
}

// The video test ignores case and looks at the extension, not at "avi" elsewhere in the name. One
// protected path in the list is enough to need a password.
TEST(ThumbnailText, NamesSourcesAndSummaryLines) {
    EXPECT_EQ(ThumbnailName("/pics/summer/beach.jpg"), "beach.jpg");
    EXPECT_EQ(ThumbnailName("beach.jpg"), "beach.jpg");
    EXPECT_TRUE(IsVideoPath("/v/Clip.AVI"));
    EXPECT_FALSE(IsVideoPath("/v/avi.jpg"));
    EXPECT_TRUE(NeedsThumbnailPassword({"/a/b.jpg", "/a/secret.xgp"}));
    EXPECT_FALSE(NeedsThumbnailPassword({".xgp", "/a/open.xgs"}))
        << "only after the first character";
    EXPECT_EQ(PicturePartOf("pics\\a.jpg;[INFO]=text"), "pics\\a.jpg");
    EXPECT_EQ(PicturePartOf("pics\\a.jpg"), "pics\\a.jpg");
}

// Growing happens only when the bottom lies past the current height, and then adds 3 pixels: 421
// gives 424. An empty width becomes 100 on the way. The final size is the last cell's right edge
// plus 3 and its bottom plus 1, so {1, 106, 92, 211} gives 95 x 212.
TEST(ThumbnailScrolling, GrowsFollowsAndEnds) {
    EXPECT_EQ(NonEmptyScrollSize({0, -5}), (ScrollSize{100, 100}));
    EXPECT_FALSE(GrowToShow({300, 400}, 400));
    EXPECT_EQ(GrowToShow({300, 400}, 421), (ScrollSize{300, 424}));
    EXPECT_EQ(GrowToShow({0, 400}, 421), (ScrollSize{100, 424}));
    EXPECT_EQ(FinalScrollSize(ThumbnailGrid(274).CellRect(2)), (ScrollSize{95, 212}));
    EXPECT_TRUE(IsCellIndex(0));
    EXPECT_TRUE(IsCellIndex(32699));
    EXPECT_FALSE(IsCellIndex(-1));
    EXPECT_FALSE(IsCellIndex(32700));
}

// Rows reachable after a resize: the scroll height comes from the grid at the
// new width. 60 thumbnails take 9 cells a row at 1000 pixels (7 rows) and 3 at
// 400 (20 rows); widening shrinks the height again.
struct ResizeCase {
    const char* name;
    int count;
    int width;
    int noteHeight;
    // The width follows the last cell, not the widest row: 60 cells in rows of 9 end in the sixth
    // column, so 1 + 6 * 91 + 3 = 550. The height is 1 + 7 * 105 + 1 = 737, plus the note's height
    // if there is one.
    ScrollSize expected;
};

class ScrollAfterResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(ScrollAfterResize, ReachesTheLastRowAtTheNewWidth) {
    const ResizeCase& c = GetParam();
    const ScrollSize size = GridScrollSize(c.count, c.width, c.noteHeight);
    EXPECT_EQ(size, c.expected);
    // With no thumbnails there is no last cell to ask for; index -1 would be meaningless.
    if (c.count > 0) {
        const GridRect last = ThumbnailGrid(c.width).CellRect(c.count - 1);
        EXPECT_GE(size.height, last.bottom) << "the last row is within reach";
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, ScrollAfterResize,
                         ::testing::Values(ResizeCase{"sixtyAt1000", 60, 1000, 0, {550, 737}},
                                           ResizeCase{"sixtyAt400", 60, 400, 0, {277, 2102}},
                                           ResizeCase{"sixtyAt200", 60, 200, 0, {95, 6302}},
                                           ResizeCase{
                                               "sixtyAt400WithNote", 60, 400, 17, {277, 2119}},
                                           ResizeCase{"oneRowPartlyFilled", 3, 1000, 0, {277, 107}},
                                           ResizeCase{"none", 0, 400, 0, {100, 100}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StepCase {
    const char* name;
    int width;
    int count;
    // -1 means nothing is selected; `to` is -1 as well when the grid is empty.
    int from;
    GridStep step;
    int to;
};

class KeySteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(KeySteps, MoveTheSelectionThroughTheGrid) {
    const StepCase& c = GetParam();
    // Down lands on the last thumbnail when the row below is too short, so 7 goes to 9 in rows of
    // 3, but a selection already in the last row stays put.
    EXPECT_EQ(ThumbnailGrid(c.width).Step(c.from, c.step, c.count), c.to);
}

// 400 pixels hold 3 cells a row; 10 thumbnails leave 1 in the last row.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeySteps,
    ::testing::Values(StepCase{"rightInRow", 400, 10, 0, GridStep::Right, 1},
                      StepCase{"rightWrapsToNextRow", 400, 10, 2, GridStep::Right, 3},
                      StepCase{"rightStopsAtLast", 400, 10, 9, GridStep::Right, 9},
                      StepCase{"leftStopsAtFirst", 400, 10, 0, GridStep::Left, 0},
                      StepCase{"downKeepsColumn", 400, 10, 1, GridStep::Down, 4},
                      StepCase{"downIntoShortRow", 400, 10, 7, GridStep::Down, 9},
                      StepCase{"downFromLastRowStays", 400, 10, 9, GridStep::Down, 9},
                      StepCase{"upKeepsColumn", 400, 10, 9, GridStep::Up, 6},
                      StepCase{"upFromFirstRowStays", 400, 10, 2, GridStep::Up, 2},
                      StepCase{"home", 400, 10, 7, GridStep::First, 0},
                      StepCase{"end", 400, 10, 2, GridStep::Last, 9},
                      StepCase{"noSelectionStartsAtFirst", 400, 10, -1, GridStep::Down, 0},
                      StepCase{"noSelectionEndGoesLast", 400, 10, -1, GridStep::Last, 9},
                      StepCase{"oneColumnDown", 200, 3, 0, GridStep::Down, 1},
                      StepCase{"empty", 400, 0, -1, GridStep::Right, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A further cell joins the row only if its left edge plus 182, two cell widths, still fits. At 400
// the third gives 183 + 182 = 365 and fits, the fourth 274 + 182 = 456 does not. At 1000 the tenth
// would need 820 + 182 = 1002.
TEST(GridColumns, CellsInARow) {
    EXPECT_EQ(ThumbnailGrid(200).Columns(), 1);
    EXPECT_EQ(ThumbnailGrid(274).Columns(), 2);
    EXPECT_EQ(ThumbnailGrid(400).Columns(), 3);
    EXPECT_EQ(ThumbnailGrid(1000).Columns(), 9);
}

struct NoteCase {
    int shown, total;
    const char* note;
};

// The total decides whether there is a note, not the gap between the two numbers: 150 of 180 stays
// silent, while 201 is the smallest total here that gets one.
TEST(CutNote, SaysHowManyOfHowMany) {
    const NoteCase cases[] = {
        {200, 1234, "200 of 1,234 pictures shown"},
        {200, 201, "200 of 201 pictures shown"},
        {57, 1000000, "57 of 1,000,000 pictures shown"},
        {200, 200, ""}, // nothing cut
        {150, 180, ""}, // some would not load: no cut by the limit
        {0, 0, ""},
    };
    for (const NoteCase& c : cases)
        EXPECT_EQ(CutNote(c.shown, c.total), c.note) << c.shown << " of " << c.total;
    EXPECT_EQ(GroupedNumber(999), "999");
    EXPECT_EQ(GroupedNumber(1000), "1,000");
    EXPECT_EQ(GroupedNumber(123456789), "123,456,789");
}

// The box is 88 times the pixel ratio but never below 88, so a ratio of 0.5 still gives 88. The
// parameterised suite is registered as Cases/ThumbnailSizes, so this plain test can use the same
// name.
TEST(ThumbnailSizes, DenseScreensGetMorePixels) {
    EXPECT_EQ(ThumbnailBoxFor(1.0), 88);
    EXPECT_EQ(ThumbnailBoxFor(2.0), 176);
    EXPECT_EQ(ThumbnailBoxFor(1.5), 132);
    EXPECT_EQ(ThumbnailBoxFor(0.5), 88);
    EXPECT_EQ(ThumbnailSizeFor(6000, 4000, 176), (ThumbnailSize{176, 117}));
    EXPECT_EQ(ThumbnailSizeFor(100, 50, 176), (ThumbnailSize{100, 50})) << "never enlarged";
}

} // namespace
} // namespace authoring
