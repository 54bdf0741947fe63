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
    EXPECT_EQ(grid.Extent(c.count), c.extent);
}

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

INSTANTIATE_TEST_SUITE_P(Cases, ThumbnailSizes,
                         ::testing::Values(SizeCase{300, 600, {44, 88}}, SizeCase{50, 40, {50, 40}},
                                           SizeCase{6000, 4000, {88, 58}},
                                           SizeCase{4000, 6000, {58, 88}},
                                           SizeCase{88, 88, {88, 88}}, SizeCase{89, 89, {88, 88}},
                                           SizeCase{10000, 1, {88, 1}}, SizeCase{0, 10, {0, 0}}));

// Every character 6 pixels wide.
NamePlacement PlaceFixedWidth(const std::string& name) {
    return PlaceName(static_cast<int>(name.size()), [&](int dropped) {
        return 6 * static_cast<int>(name.size() - static_cast<std::size_t>(dropped));
    });
}

TEST(NameCut, ShortNamesAreCentred) {
    const NamePlacement place = PlaceFixedWidth("abc.jpg");
    EXPECT_TRUE(place.centred);
    EXPECT_EQ(place.dropFront, 0);
    // 14 characters are 84 pixels, still at most 87.
    EXPECT_TRUE(PlaceFixedWidth("abcdefghij.jpg").centred);
}

TEST(NameCut, LongNamesLoseTheirFrontAndKeepTheExtension) {
    // 15 characters: 90 pixels, one too many for centring; 14 fit in 88.
    const std::string name = "holiday_01.jpeg";
    const NamePlacement place = PlaceFixedWidth(name);
    EXPECT_FALSE(place.centred);
    EXPECT_EQ(name.substr(static_cast<std::size_t>(place.dropFront)), "oliday_01.jpeg");
    const std::string longer = "a_very_long_name_of_a_camera_photo.jpg";
    const NamePlacement cut = PlaceFixedWidth(longer);
    EXPECT_EQ(longer.substr(static_cast<std::size_t>(cut.dropFront)), "mera_photo.jpg");
}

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

} // namespace
} // namespace authoring
