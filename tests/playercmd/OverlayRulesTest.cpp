#include "player/overlay/core/OverlayRules.h"

#include <gtest/gtest.h>

using namespace player;

namespace {

// Counts 7 pixels per byte, not per character, so it suits plain ASCII texts only.
int Chars(const std::string& text) {
    return static_cast<int>(text.size()) * 7;
}

TEST(InfoWindow, TextColourFollowsBrightness) {
    struct Case {
        int r, g, b;
        bool black;
    };
    // Pure red and pure green have the same average yet differ in result, so the channels carry
    // different weights. For greys the switch lies above 128 and no higher than 133.
    const std::vector<Case> cases = {
        {80, 80, 80, false},   // anthracite
        {192, 192, 192, true}, // metallic
        {165, 181, 198, true}, // steel blue
        {0, 0, 0, false},      {255, 255, 255, true},  {255, 0, 0, false},    {0, 255, 0, true},
        {0, 0, 255, false},    {128, 128, 128, false}, {133, 133, 133, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InfoTextIsBlack(c.r, c.g, c.b), c.black) << c.r << "," << c.g << "," << c.b;
}

TEST(InfoWindow, LineBreakMarkers) {
    EXPECT_EQ(InfoTextForDisplay("one<BR>two<BR><BR>last"), "one\ntwo\n\nlast");
    // The stray "<B" must not hide the marker that starts right after it, and the pieces left
    // around the break stay as they are.
    EXPECT_EQ(InfoTextForDisplay("a<B<BR>R>b"), "a<B\nR>b");
    EXPECT_EQ(InfoTextForDisplay("no markers <br>"), "no markers <br>");
}

TEST(InfoWindow, DesktopRule) {
    // For the 1600-pixel case, 1024 - 5 leaves 1019 pixels; 1600 * 100 / 1019 is 157 in whole
    // numbers, so the height grows from 100 to 157 and the bottom lands at 162.
    const ScreenRect desktop{0, 0, 1024, 768};
    EXPECT_EQ(ApplyDesktopRule(DefaultInfoRect(0, 0, 340, 100), desktop),
              (ScreenRect{5, 5, 345, 105}));
    // INFOWIDTH 1600 on a 1024-pixel desktop: cut at the edge, proportionally taller.
    EXPECT_EQ(ApplyDesktopRule(DefaultInfoRect(0, 0, 1600, 100), desktop),
              (ScreenRect{5, 5, 1024, 5 + 100 * (1600 * 100 / 1019) / 100}));
    // Narrower than the desktop but over its edge: shifted left.
    EXPECT_EQ(ApplyDesktopRule(ScreenRect{900, 10, 1200, 110}, desktop),
              (ScreenRect{724, 10, 1024, 110}));
}

TEST(InfoWindow, NameIsTheFileName) {
    EXPECT_EQ(InfoWindowName("/show/pics/a.jpg"), "a.jpg");
    EXPECT_EQ(InfoWindowName("pics\\b.gif"), "b.gif");
    EXPECT_EQ(InfoWindowName("/a.jpg"), "/a.jpg") << "a separator first gives the whole path";
    EXPECT_EQ(InfoWindowName("plain.jpg"), "plain.jpg");
}

TEST(BarTexts, TitleNeedsRoomBesideTheFileName) {
    // Strip of 300 pixels; title "Show" becomes "    Show " = 9 chars = 63 px.
    auto layout = LayoutBarTexts(0, 300, "Show", "/p/a.jpg", Chars, Chars);
    EXPECT_TRUE(layout.drawTitle);
    EXPECT_EQ(layout.titleText, "    Show ");
    EXPECT_EQ(layout.fileNameRight, 300 - 63);
    EXPECT_FALSE(layout.fileNameRightAligned);

    layout = LayoutBarTexts(0, 162, "Show", "/p/a.jpg", Chars, Chars);
    EXPECT_FALSE(layout.drawTitle) << "162 - 63 = 99 is not more than 99";
    EXPECT_EQ(layout.fileNameRight, 162);
    layout = LayoutBarTexts(0, 163, "Show", "/p/a.jpg", Chars, Chars);
    EXPECT_TRUE(layout.drawTitle);

    // Without a file name the title is neither padded nor dropped, even though its 17 characters
    // need 119 of the 100 pixels.
    layout = LayoutBarTexts(0, 100, "A long show title", "", Chars, Chars);
    EXPECT_TRUE(layout.drawTitle);
    EXPECT_TRUE(layout.titleCentred);
    EXPECT_EQ(layout.titleText, "A long show title");

    layout = LayoutBarTexts(0, 100, "", "/a/very/long/path/to/a/picture.jpg", Chars, Chars);
    EXPECT_FALSE(layout.drawTitle);
    EXPECT_TRUE(layout.fileNameRightAligned) << "the end of a long path stays visible";
}

TEST(Copyright, ShortenedFromItsEnd) {
    EXPECT_EQ(ShortenFromEnd("(c) 2026 Aldmark", 7 * 8, Chars), "(c) 2026");
    EXPECT_EQ(ShortenFromEnd("short", 1000, Chars), "short");
    EXPECT_EQ(ShortenFromEnd("abc", 0, Chars), "");
    // Counts the bytes that are not UTF-8 continuation bytes, so "Grü" measures 21 pixels; Chars
    // would give 28 for its four bytes.
    auto utf8Chars = [](const std::string& t) {
        int n = 0;
        for (unsigned char c : t)
            n += (c & 0xC0) != 0x80;
        return n * 7;
    };
    EXPECT_EQ(ShortenFromEnd("Grüße", 7 * 3, utf8Chars), "Grü") << "whole characters go";
}

} // namespace
