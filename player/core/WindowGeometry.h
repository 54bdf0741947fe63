#pragma once
// Where the show window goes and how its frame is laid out. Pure computations,
// so every rule can be checked without a window.

#include "kit/core/Rect.h"
#include "kit/core/StringTable.h"
#include "show/CShowParam.h"

#include <array>
#include <cstdint>

namespace player {

/// The smallest window and layout the player uses.
inline constexpr int kMinWidth = 320;
inline constexpr int kMinHeight = 240;

/// The window rectangle for the settings on a desktop `desktop`. Writes WIDTH
/// and HEIGHT back when they exceed the desktop.
kit::Rect ComputeWindowRect(show::CShowParam& settings, const kit::Rect& desktop);

enum class Design { Anthracite = 0, Metallic = 1, SteelBlue = 2, Simple = 3 };

/// A colour as the settings store it: red in the low byte.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
    static Rgb FromColorRef(std::uint32_t value) {
        return {static_cast<std::uint8_t>(value & 0xFF),
                static_cast<std::uint8_t>((value >> 8) & 0xFF),
                static_cast<std::uint8_t>((value >> 16) & 0xFF)};
    }
};

/// Everything the design decides: colours and bitmap numbers.
struct DesignChoice {
    Design design = Design::Simple;
    Rgb designColour;
    Rgb background;
    Rgb textColour;
    /// The set the buttons take their bitmaps from (design 3 borrows one).
    Design buttonSet = Design::Anthracite;
    bool HasFrame() const { return design != Design::Simple; }
};

DesignChoice ChooseDesign(int skin, std::uint32_t bgColor);

/// Frame pieces in drawing order.
enum FramePiece {
    TopLeft,
    Top,
    TopRight,
    Right,
    BottomRight,
    Bottom,
    BottomLeft,
    Left,
    kFramePieces
};

struct PieceSize {
    int width;
    int height;
};
inline constexpr std::array<PieceSize, kFramePieces> kFramePieceSizes{
    {{16, 16}, {1, 16}, {16, 16}, {16, 1}, {275, 36}, {1, 36}, {16, 36}, {16, 1}}};

/// Bitmap resource number of a frame piece of designs 0 to 2.
int FrameBitmap(Design design, FramePiece piece);

/// Normal and pressed bitmap of a button (ids 1000..1008, 2, 3, 4) in a
/// button set; {0, 0} for an unknown id.
struct ButtonBitmaps {
    int normal;
    int pressed;
};
ButtonBitmaps ButtonBitmap(kit::Program program, Design buttonSet, int controlId);
/// The speaker glyphs of a button set: sound on, muted.
ButtonBitmaps SpeakerBitmaps(Design buttonSet);

/// The rectangles of the window's layout.
struct SkinLayout {
    kit::Rect layout; ///< the client rectangle, widened to the minimum size
    kit::Rect pictureArea;
    kit::Rect fileNameStrip;
    kit::Rect slider;
    kit::Rect speaker;
    int buttonX0 = 0;
    int buttonY0 = 0;
};

SkinLayout ComputeSkinLayout(Design design, int clientWidth, int clientHeight);

/// The show window's rectangle on `desktop`: ComputeWindowRect's, or the
/// whole desktop when that is empty.
kit::Rect ShowWindowRect(show::CShowParam& settings, const kit::Rect& desktop);
/// The picture area of the window the settings make on `desktop`, in window
/// coordinates: the size the show's pictures are decoded for.
kit::Rect ShowPictureArea(show::CShowParam settings, const kit::Rect& desktop);

inline constexpr int kButtonWidth = 19;
inline constexpr int kButtonHeight = 14;
/// Bar buttons in order and their x offsets from the button origin.
inline constexpr std::array<int, 8> kBarButtons{1000, 1001, 1002, 1003, 1004, 4, 3, 2};
inline constexpr std::array<int, 8> kBarButtonOffsets{0, 20, 40, 60, 80, 103, 126, 146};

/// The video bar below a video in `video`: the bar and the first button's x.
struct VideoBarPlacement {
    kit::Rect bar;
    int firstButtonX = 0;
    int buttonY = 0;
};
VideoBarPlacement PlaceVideoBar(const kit::Rect& video);

/// Grey levels of the 17 lines of the video bar, top to bottom.
inline constexpr std::array<int, 17> kVideoBarGreys{221, 206, 194, 187, 181, 174, 167, 161, 156,
                                                    149, 143, 135, 127, 117, 105, 81,  17};

/// The rectangle of a video of `width` x `height` in the picture area, room
/// left below it for the video bar.
kit::Rect PlaceVideo(const kit::Rect& area, int width, int height);

/// Window-move and click rules of the frame.
bool StartsDrag(int x, int y);
bool TogglesInfo(int windowHeight, int y);

} // namespace player
