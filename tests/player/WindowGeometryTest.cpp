// Window placement, designs and frame layout.

#include "player/core/WindowGeometry.h"

#include <gtest/gtest.h>

using namespace player;
using kit::Rect;

namespace {

// Pins the pure layout arithmetic of the player window with worked pixel values: where the window
// goes on the desktop, which colours and bitmaps a design gets, how the client area is divided,
// and where a video and its button bar sit. Rectangles are given as left, top, right, bottom, so a
// width is right minus left. Most results depend on the arguments alone; ComputeWindowRect also
// changes the settings passed to it.
struct RectCase {
    const char* name;
    int fullScreen;
    int sizeRatio;
    int width;
    int height;
    Rect desktop;
    Rect expected;
};

// Percentages scale the desktop and centre the result: 80 percent of 1280 x 1024 is 1024 x 819,
// leaving 128 at the left and 102 at the top. The minimum is 320 x 240. In a window it is applied
// after centring, so 200 x 100 gets the corner (412, 334) and then grows right and down to (732,
// 574).
TEST(ComputeWindowRect, Cases) {
    const RectCase cases[] = {
        {"full screen 100", 1, 100, 620, 440, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
        {"full screen 90", 1, 90, 620, 440, {0, 0, 1000, 800}, {50, 40, 950, 760}},
        {"full screen 80", 1, 80, 620, 440, {0, 0, 1280, 1024}, {128, 102, 1152, 921}},
        {"ratio 5 counts as 10, raised to the minimum",
         1,
         5,
         620,
         440,
         {0, 0, 640, 480},
         {160, 120, 480, 360}},
        {"negative ratio counts as 100", 1, -3, 620, 440, {0, 0, 800, 600}, {0, 0, 800, 600}},
        {"windowed, centred", 0, 100, 620, 440, {0, 0, 1024, 768}, {202, 164, 822, 604}},
        {"windowed, too small keeps the small window's corner",
         0,
         100,
         200,
         100,
         {0, 0, 1024, 768},
         {412, 334, 732, 574}},
        {"windowed, wider than the desktop",
         0,
         100,
         5000,
         300,
         {0, 0, 1024, 768},
         {0, 234, 1024, 534}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        show::CShowParam s;
        s.fullScreen = c.fullScreen;
        s.sizeRatio = c.sizeRatio;
        s.width = c.width;
        s.height = c.height;
        EXPECT_EQ(ComputeWindowRect(s, c.desktop), c.expected);
    }
}

// The write-back happens in full screen too, where the rectangle ignores these fields. Only the
// excess is cut: 5000 becomes 1024, while a height of 100 stays below the window minimum.
TEST(ComputeWindowRect, WritesOversizeBackIntoTheSettings) {
    show::CShowParam s;
    s.fullScreen = 1;
    s.width = 5000;
    s.height = 100;
    ComputeWindowRect(s, {0, 0, 1024, 768});
    EXPECT_EQ(s.width, 1024);
    EXPECT_EQ(s.height, 100);
}

// Skins 0 to 2 have fixed colours; 3 and 7 both give Simple, which takes its colour from the
// background. Red sits in the low byte, so 0x0000FF reads as {255, 0, 0}.
TEST(ChooseDesign, ColoursAndButtonSets) {
    struct Case {
        int skin;
        std::uint32_t bg;
        Design design;
        Rgb colour;
        Rgb text;
        Design buttons;
    };
    // The two greys straddle the limit for Simple: 129 gets black text and the Anthracite buttons,
    // 128 white text and the Metallic ones.
    const std::uint32_t grey129 = 129 | (129 << 8) | (129 << 16);
    const std::uint32_t grey128 = 128 | (128 << 8) | (128 << 16);
    const Case cases[] = {
        {0, 0, Design::Anthracite, {80, 80, 80}, {255, 255, 255}, Design::Anthracite},
        {1, 0, Design::Metallic, {192, 192, 192}, {0, 0, 0}, Design::Metallic},
        {2, 0, Design::SteelBlue, {165, 181, 198}, {0, 0, 0}, Design::SteelBlue},
        {3, grey129, Design::Simple, {129, 129, 129}, {0, 0, 0}, Design::Anthracite},
        {3, grey128, Design::Simple, {128, 128, 128}, {255, 255, 255}, Design::Metallic},
        {7, 0x0000FF, Design::Simple, {255, 0, 0}, {255, 255, 255}, Design::Metallic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        const DesignChoice d = ChooseDesign(c.skin, c.bg);
        EXPECT_EQ(d.design, c.design);
        EXPECT_EQ(d.designColour, c.colour);
        EXPECT_EQ(d.textColour, c.text);
        EXPECT_EQ(d.buttonSet, c.buttons);
        EXPECT_EQ(d.background, Rgb::FromColorRef(c.bg));
    }
}

TEST(Bitmaps, NumbersOfBothPrograms) {
    EXPECT_EQ(FrameBitmap(Design::Anthracite, BottomRight), 137);
    EXPECT_EQ(FrameBitmap(Design::Metallic, Left), 177);
    EXPECT_EQ(FrameBitmap(Design::SteelBlue, Top), 239);
    EXPECT_EQ(FrameBitmap(Design::Simple, Top), 0);

    const auto g = kit::Program::Glimmora;
    const auto m = kit::Program::Montarra;
    struct Case {
        kit::Program program;
        Design set;
        int id;
        int normal;
        int pressed;
    };
    // The program matters as well as the set and id: SteelBlue 1004 has 220 as its normal bitmap
    // in both, but 242 or 219 when pressed.
    const Case cases[] = {
        {g, Design::Anthracite, 2, 218, 219},    {m, Design::Anthracite, 2, 185, 184},
        {g, Design::SteelBlue, 1004, 220, 242},  {m, Design::SteelBlue, 1004, 220, 219},
        {g, Design::SteelBlue, 2, 232, 243},     {m, Design::SteelBlue, 2, 232, 242},
        {g, Design::Metallic, 1002, 216, 213},   {g, Design::Metallic, 1006, 216, 213},
        {g, Design::Anthracite, 1005, 195, 194}, {g, Design::SteelBlue, 1007, 230, 229},
        {m, Design::Anthracite, 1008, 185, 184}, {g, Design::Anthracite, 4, 189, 186},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ButtonBitmaps b = ButtonBitmap(c.program, c.set, c.id);
        EXPECT_EQ(b.normal, c.normal);
        EXPECT_EQ(b.pressed, c.pressed);
    }
    EXPECT_EQ(SpeakerBitmaps(Design::Metallic).normal, 166);
    EXPECT_EQ(SpeakerBitmaps(Design::Metallic).pressed, 159);
}

TEST(SkinLayout, FramedAndSimple) {
    // The frame takes 13 pixels at the left, top and right and 33 at the bottom, so 800 x 600
    // leaves a picture area ending at (787, 567).
    const SkinLayout f = ComputeSkinLayout(Design::Metallic, 800, 600);
    EXPECT_EQ(f.pictureArea, (Rect{13, 13, 787, 567}));
    EXPECT_EQ(f.fileNameStrip, (Rect{14, 576, 527, 592}));
    EXPECT_EQ(f.slider, (Rect{536, 575, 596, 592}));
    EXPECT_EQ(f.speaker, (Rect{597, 575, 615, 592}));
    EXPECT_EQ(f.buttonX0, 623);
    EXPECT_EQ(f.buttonY0, 577);

    // Without a frame the picture reaches three edges and gives up only 23 pixels at the bottom.
    const SkinLayout s = ComputeSkinLayout(Design::Simple, 800, 600);
    EXPECT_EQ(s.pictureArea, (Rect{0, 0, 800, 577}));
    EXPECT_EQ(s.fileNameStrip, (Rect{5, 582, 530, 596}));
    EXPECT_EQ(s.slider, (Rect{540, 581, 600, 597}));
    EXPECT_EQ(s.speaker, (Rect{601, 581, 619, 598}));
    EXPECT_EQ(s.buttonX0, 630);
    EXPECT_EQ(s.buttonY0, 582);
}

// The layout grows to 320 x 240 around the client's centre, so 300 x 200 starts at (-10, -20). The
// frame margins are then taken from that larger rectangle, which is why the picture area can have
// a negative top.
TEST(SkinLayout, SmallClientIsWidenedToTheMinimum) {
    const SkinLayout f = ComputeSkinLayout(Design::Anthracite, 300, 200);
    EXPECT_EQ(f.layout, (Rect{-10, -20, 310, 220}));
    EXPECT_EQ(f.pictureArea, (Rect{3, -7, 297, 187}));
}

// Width and height are limited separately, so proportions are not kept: 1000 x 300 becomes 600 x
// 300. Vertical centring counts the 16 pixel bar as well: (400 - 300 - 16) / 2 = 42, plus 13 gives
// 55.
TEST(VideoPlacement, ShrinksToTheAreaAndCentresTheBar) {
    const Rect area{13, 13, 613, 413};
    EXPECT_EQ(PlaceVideo(area, 1000, 300), (Rect{13, 55, 613, 355}));
    EXPECT_EQ(PlaceVideo(area, 320, 240), (Rect{153, 85, 473, 325}));
    EXPECT_EQ(PlaceVideo(area, 200, 900), (Rect{213, 13, 413, 398}));

    // The bar hangs directly under the video, and the buttons start 38 pixels left of its centre:
    // 260 - 38 = 222.
    const VideoBarPlacement wide = PlaceVideoBar({100, 50, 420, 290});
    EXPECT_EQ(wide.bar, (Rect{100, 290, 420, 306}));
    EXPECT_EQ(wide.firstButtonX, 222);
    EXPECT_EQ(wide.buttonY, 291);

    // A video 50 wide cannot hold the buttons, so the bar widens to 78 about the same centre, 125,
    // and begins one pixel before the first button.
    const VideoBarPlacement narrow = PlaceVideoBar({100, 50, 150, 90});
    EXPECT_EQ(narrow.firstButtonX, 87);
    EXPECT_EQ(narrow.bar, (Rect{86, 90, 164, 106}));
}

// Dragging starts in rows 1 to 11, with column 0 excluded. The info click ends at 567 for 600,
// matching the bottom of the framed picture area above.
TEST(MouseRules, DragStripAndInfoClick) {
    EXPECT_TRUE(StartsDrag(5, 1));
    EXPECT_TRUE(StartsDrag(5, 11));
    EXPECT_FALSE(StartsDrag(5, 12));
    EXPECT_FALSE(StartsDrag(0, 5));
    EXPECT_FALSE(StartsDrag(5, 0));
    EXPECT_TRUE(TogglesInfo(600, 567));
    EXPECT_FALSE(TogglesInfo(600, 568));
}

} // namespace
