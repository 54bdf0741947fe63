#pragma once
// How one picture gives way to the next, and how a picture moves while it is
// shown. The player, the video renderer and the web page (show.js mirrors
// these rules) all place the two pictures of a step from these functions, so
// a show looks and times the same wherever it plays.

#include <cstdint>

namespace show {

class CShowParam;

/// The TRANSITION values; kOnePerPicture picks one of the others by position.
enum class TransitionKind : int {
    kCut = 0,
    kCrossFade = 1,
    kFadeThroughBackground = 2,
    kWipeFromLeft = 3,
    kWipeFromRight = 4,
    kWipeFromTop = 5,
    kWipeFromBottom = 6,
    kPushFromLeft = 7,
    kPushFromRight = 8,
    kPushFromTop = 9,
    kPushFromBottom = 10,
    kZoomIn = 11,
    kOnePerPicture = 12,
};

/// The transition into the picture at 1-based list position `position`:
/// the setting itself, or for kOnePerPicture one of 1 to 11 chosen from the
/// position alone. Out-of-range settings are a cut.
TransitionKind TransitionInto(int setting, int position);

/// The transition time of a show in milliseconds; 0 when it cuts.
int TransitionMs(const CShowParam& settings);

/// Where the two pictures of a step are at `progress` (0 to 1) in a picture
/// area of `width` x `height`. The outgoing picture is drawn first, the
/// incoming one over it, each shifted by its offset and drawn at its opacity;
/// the incoming one only inside `clip` and scaled by `inScale` about the
/// area's centre.
struct TransitionLayout {
    double outOpacity = 1.0;
    double inOpacity = 1.0;
    int outDx = 0;
    int outDy = 0;
    int inDx = 0;
    int inDy = 0;
    /// The visible part of the incoming picture: left, top, right, bottom.
    int clipLeft = 0;
    int clipTop = 0;
    int clipRight = 0;
    int clipBottom = 0;
    double inScale = 1.0;
    /// The outgoing picture is not drawn at all (fade through the background's second half).
    bool outHidden = false;
};

TransitionLayout LayoutAt(TransitionKind kind, double progress, int width, int height);

/// The part of a picture shown at `progress` (0 to 1) of its time on screen
/// under MOTION `motion`, as fractions of the picture: from the whole picture
/// to 85 % of it towards the corner chosen from `position` (1: in), or back
/// (2: out). The whole picture when `motion` is 0 or unknown.
struct MotionWindow {
    double left = 0.0;
    double top = 0.0;
    double size = 1.0; ///< width and height as a fraction of the picture's
};

MotionWindow MotionAt(int motion, int position, double progress);

} // namespace show
