/*
 * Works out where everything in the show window goes and which colours and bitmaps it uses, as
 * plain arithmetic on rectangles and control numbers. The window rectangle comes from the settings
 * and the desktop, the design from the skin number, and the two together give the layout of
 * picture area, slider, speaker and buttons. ShowPictureArea chains these steps to find the
 * picture area from the settings alone. Video placement and the mouse zones are separate
 * calculations.
 */
#include "player/core/WindowGeometry.h"

#include <algorithm>

namespace player {

// Writes the clamped width and height back into the settings, also in full-screen mode, where the
// ratio and not those sizes decides the result. A caller that must keep its record unchanged has
// to pass a copy.
kit::Rect ComputeWindowRect(show::CShowParam& settings, const kit::Rect& desktop) {
    const kit::Rect& d = desktop;
    if (settings.width > d.right)
        settings.width = d.right;
    if (settings.height > d.bottom)
        settings.height = d.bottom;

    const int left = (d.right - settings.width - d.left) / 2;
    const int top = (d.bottom - d.top - settings.height) / 2;

    if (settings.fullScreen) {
        // Negative ratios count as huge ones, as an unsigned comparison does.
        unsigned percent = static_cast<unsigned>(settings.sizeRatio);
        // A ratio of -1 becomes a huge unsigned number and ends at 100, which fills the desktop,
        // while 0 is raised to 10.
        percent = std::clamp(percent, 10u, 100u);
        if (percent == 100)
            return d;
        // Multiplying before dividing keeps the integer result exact: 50 percent of 1920 is 96000
        // / 100 = 960, where 50 / 100 alone would be 0. The cast keeps the arithmetic signed.
        const int w = std::max(static_cast<int>(percent) * (d.right - d.left) / 100, kMinWidth);
        const int h = std::max(static_cast<int>(percent) * (d.bottom - d.top) / 100, kMinHeight);
        const int l = (d.right - w - d.left) / 2;
        const int t = (d.bottom - d.top - h) / 2;
        return {l, t, l + w, t + h};
    }
    return {left, top, left + std::max(settings.width, kMinWidth),
            top + std::max(settings.height, kMinHeight)};
}

DesignChoice ChooseDesign(int skin, std::uint32_t bgColor) {
    DesignChoice c;
    c.background = Rgb::FromColorRef(bgColor);
    // Negative values are never read from a file; treat them like the
    // out-of-range ones above 3.
    const int design = (skin < 0 || skin > 3) ? 3 : skin;
    c.design = static_cast<Design>(design);
    switch (c.design) {
    case Design::Anthracite:
        c.designColour = {80, 80, 80};
        c.textColour = {255, 255, 255};
        c.buttonSet = Design::Anthracite;
        break;
    case Design::Metallic:
        c.designColour = {192, 192, 192};
        c.textColour = {0, 0, 0};
        c.buttonSet = Design::Metallic;
        break;
    case Design::SteelBlue:
        c.designColour = {165, 181, 198};
        c.textColour = {0, 0, 0};
        c.buttonSet = Design::SteelBlue;
        break;
    case Design::Simple: {
        // This design takes its colour from the settings, so the text and button colours have to
        // be chosen by brightness.
        c.designColour = c.background;
        // Integer division drops the remainder: a sum of 386 gives 128 and still counts as dark,
        // 387 gives 129 and counts as light.
        const int mean = (c.background.r + c.background.g + c.background.b) / 3;
        const bool dark = mean <= 128;
        c.textColour = dark ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
        // The buttons stand out from the ground: light buttons on a dark
        // ground, dark ones on a light ground.
        c.buttonSet = dark ? Design::Metallic : Design::Anthracite;
        break;
    }
    }
    return c;
}

// Rows follow the design and columns the frame piece. A design outside the three rows, or a piece
// out of range, gives 0 for no bitmap.
int FrameBitmap(Design design, FramePiece piece) {
    static constexpr int kTable[3][kFramePieces] = {
        {136, 134, 131, 139, 137, 141, 138, 140},
        {181, 179, 176, 178, 182, 183, 180, 177},
        {233, 239, 238, 237, 234, 240, 235, 236},
    };
    const int d = static_cast<int>(design);
    if (d < 0 || d > 2 || piece < 0 || piece >= kFramePieces)
        return 0;
    return kTable[d][piece];
}

// Expects the buttonSet that ChooseDesign picked, not the design itself: the Simple design borrows
// the Metallic or Anthracite buttons. An unknown control or set gives a pair of zeros.
ButtonBitmaps ButtonBitmap(kit::Program program, Design buttonSet, int controlId) {
    // Video buttons share the pictures of the bar buttons they resemble.
    switch (controlId) {
    // The number itself is replaced, so the program-specific changes further down apply to video
    // buttons too: for Montarra, 1008 becomes 2 and gets 185 and 184 in the Anthracite set.
    case 1005:
        controlId = 1003;
        break;
    case 1006:
        controlId = 1002;
        break;
    case 1007:
        controlId = 1000;
        break;
    case 1008:
        controlId = 2;
        break;
    default:
        break;
    }
    struct Row {
        int id;
        ButtonBitmaps sets[3];
    };
    static constexpr Row kRows[] = {
        {1000, {{197, 196}, {212, 211}, {230, 229}}}, {1001, {{191, 190}, {206, 205}, {224, 223}}},
        {1002, {{199, 198}, {216, 213}, {241, 231}}}, {1003, {{195, 194}, {210, 209}, {228, 227}}},
        {1004, {{188, 187}, {202, 201}, {220, 242}}}, {4, {{189, 186}, {204, 203}, {222, 221}}},
        {3, {{193, 192}, {208, 207}, {226, 225}}},    {2, {{218, 219}, {200, 217}, {232, 243}}},
    };
    const int set = static_cast<int>(buttonSet);
    if (set < 0 || set > 2)
        return {0, 0};
    for (const Row& row : kRows) {
        if (row.id != controlId)
            continue;
        // A copy, because the table is constant and the cases below may replace the whole pair or
        // only its pressed picture.
        ButtonBitmaps b = row.sets[set];
        // The authoring program numbers three of the same pictures differently.
        if (program == kit::Program::Montarra) {
            if (controlId == 2 && buttonSet == Design::Anthracite)
                b = {185, 184};
            else if (controlId == 1004 && buttonSet == Design::SteelBlue)
                b.pressed = 219;
            else if (controlId == 2 && buttonSet == Design::SteelBlue)
                b.pressed = 242;
        }
        return b;
    }
    return {0, 0};
}

ButtonBitmaps SpeakerBitmaps(Design buttonSet) {
    switch (buttonSet) {
    case Design::Anthracite:
        return {164, 165};
    case Design::Metallic:
        return {166, 159};
    case Design::SteelBlue:
        return {158, 160};
    default:
        return {0, 0};
    }
}

// Positions are in client coordinates. A client area below the minimum size is laid out as if it
// were larger, so parts of the layout can lie outside it, even at negative coordinates.
SkinLayout ComputeSkinLayout(Design design, int clientWidth, int clientHeight) {
    SkinLayout s;
    kit::Rect r{0, 0, clientWidth, clientHeight};
    if (r.Width() < kMinWidth) {
        // Half the shortfall goes to the left and the right edge is set from the new left, so an
        // odd shortfall still ends at exactly kMinWidth: 101 missing pixels put left at -50 and
        // leave 51 on the right.
        const int grow = (kMinWidth - r.Width()) / 2;
        r.left -= grow;
        r.right = r.left + kMinWidth;
    }
    if (r.Height() < kMinHeight) {
        const int grow = (kMinHeight - r.Height()) / 2;
        r.top -= grow;
        r.bottom = r.top + kMinHeight;
    }
    s.layout = r;
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    const int W = r.Width(), H = r.Height();

    if (design != Design::Simple) {
        const PieceSize left = kFramePieceSizes[Left], top = kFramePieceSizes[Top];
        const PieceSize right = kFramePieceSizes[Right], bottom = kFramePieceSizes[Bottom];
        const PieceSize bl = kFramePieceSizes[BottomLeft], br = kFramePieceSizes[BottomRight];
        // The picture area reaches 3 pixels into the frame pieces on each side.
        s.pictureArea = {L + left.width - 3, T + top.height - 3, R - right.width + 3,
                         B - bottom.height + 3};
        s.fileNameStrip = {L + bl.width - 2, B - bl.height + 12, R - br.width + 2, 0};
        s.fileNameStrip.bottom = s.fileNameStrip.top + 16;
        // The slider is the anchor for this group: the speaker starts 1 pixel to its right and the
        // button row 2 pixels below its top, so moving it moves them as well.
        s.slider = {R - br.width + 11, B - bl.height + 11, 0, 0};
        s.slider.right = s.slider.left + 60;
        s.slider.bottom = s.slider.top + 17;
        s.speaker = {s.slider.right + 1, s.slider.top, s.slider.right + 1 + 18, s.slider.top + 17};
        s.buttonX0 = R - br.width + 98;
        s.buttonY0 = s.slider.top + 2;
    } else {
        // Without frame pieces the controls share a 23-pixel strip at the bottom, measured from
        // the right edge. At 1000 by 600 the picture ends at row 577, the file name at column 730,
        // the slider spans 740 to 800, the speaker 801 to 819, and the buttons start at 830.
        s.pictureArea = {0, 0, W, H - 23};
        s.fileNameStrip = {5, H - 18, W - 270, H - 4};
        s.slider = {W - 260, H - 19, W - 200, H - 3};
        s.speaker = {W - 199, H - 19, W - 181, H - 2};
        s.buttonX0 = W - 170;
        s.buttonY0 = H - 18;
    }
    return s;
}

VideoBarPlacement PlaceVideoBar(const kit::Rect& v) {
    constexpr int kBarWidth = 4 * kButtonWidth;
    VideoBarPlacement p;
    // Over a wider video the bar spans the full width with the buttons centred. Otherwise the
    // buttons overhang equally: a row 10 pixels wider than the video starts 5 pixels left of it.
    if (kBarWidth < v.Width()) {
        p.firstButtonX = v.left + (v.Width() - kBarWidth) / 2;
        p.bar = {v.left, v.bottom, v.right, v.bottom + 16};
    } else {
        p.firstButtonX = v.left - (kBarWidth + v.left - v.right) / 2;
        p.bar = {p.firstButtonX - 1, v.bottom, p.firstButtonX + 77, v.bottom + 16};
    }
    p.buttonY = v.bottom + 1;
    return p;
}

kit::Rect PlaceVideo(const kit::Rect& area, int width, int height) {
    const int w = std::min(width, area.Width());
    // Keeps 15 rows free below the video, where PlaceVideoBar puts the buttons. In an 800 by 600
    // area a 1000 by 400 video becomes 800 by 400 with its top at (600 - 400 - 15) / 2 = 92.
    const int h = std::min(height, area.Height() - 15);
    const int left = area.left + (area.Width() - w) / 2;
    const int top = area.top + (area.Height() - h - 15) / 2;
    return {left, top, left + w, top + h};
}

bool StartsDrag(int x, int y) {
    // Rows 1 to 11 start a drag; row 0 and column 0 do not.
    return x > 0 && y > 0 && y < 12;
}

bool TogglesInfo(int windowHeight, int y) {
    // Leaves out the bottom 32 rows: in a window 600 high, y = 567 toggles and y = 568 does not.
    return windowHeight - y >= 33;
}

kit::Rect ShowWindowRect(show::CShowParam& settings, const kit::Rect& desktop) {
    const kit::Rect r = ComputeWindowRect(settings, desktop);
    // An empty result falls back to the whole desktop, so the layout steps do not start from an
    // empty window.
    return r.IsEmpty() ? desktop : r;
}

// Takes the settings by value because ShowWindowRect may clamp the width and height it is given;
// the caller's record stays as it was.
kit::Rect ShowPictureArea(show::CShowParam settings, const kit::Rect& desktop) {
    const kit::Rect window = ShowWindowRect(settings, desktop);
    const Design design = ChooseDesign(settings.skin, settings.bgColor).design;
    return ComputeSkinLayout(design, window.Width(), window.Height()).pictureArea;
}

} // namespace player
