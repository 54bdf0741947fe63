/*
 * Turns a show's transition and motion settings into offsets, clip edges, opacities and picture
 * fractions that a drawing loop can use. TransitionInto settles the kind for a list position, and
 * LayoutAt takes that kind with a progress to place both pictures of a step. TransitionMs gives
 * the duration, and MotionAt separately gives the visible part of a single picture. Nothing is
 * kept between calls, so frames can be asked for in any order.
 */
#include "show/Transition.h"

#include "show/CShowParam.h"

#include <algorithm>
#include <cmath>

namespace show {
namespace {

constexpr int kLastKind = static_cast<int>(TransitionKind::kZoomIn);

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

TransitionKind TransitionInto(int setting, int position) {
    if (setting == static_cast<int>(TransitionKind::kOnePerPicture)) {
        // A fixed walk through the eleven kinds with a step prime to 11, so
        // that neighbours differ and every kind comes round; the position
        // alone decides, so every engine picks the same.
        const int p = std::max(position, 1) - 1;
        // Positions 1, 2, 3 and 4 give kinds 1, 5, 9 and 2; adding 1 after the modulo keeps the
        // cut, 0, out of the walk.
        return static_cast<TransitionKind>(1 + (p * 4) % kLastKind);
    }
    if (setting < 0 || setting > kLastKind)
        return TransitionKind::kCut;
    return static_cast<TransitionKind>(setting);
}

int TransitionMs(const CShowParam& settings) {
    // Position 1 can stand for all: the walk never yields a cut, so only the setting itself
    // decides.
    if (TransitionInto(settings.transition, 1) == TransitionKind::kCut)
        return 0;
    // Out of range is the default, as for every setting a show brings.
    constexpr int kDefaultMs = 1000;
    return settings.transTime < 100 || settings.transTime > 5000 ? kDefaultMs : settings.transTime;
}

TransitionLayout LayoutAt(TransitionKind kind, double progress, int width, int height) {
    const double p = std::clamp(progress, 0.0, 1.0);
    TransitionLayout l;
    l.clipRight = width;
    l.clipBottom = height;
    switch (kind) {
    case TransitionKind::kCrossFade:
        l.inOpacity = p;
        break;
    case TransitionKind::kFadeThroughBackground:
        if (p < 0.5) {
            l.outOpacity = 1.0 - 2.0 * p;
            l.inOpacity = 0.0;
        } else {
            l.outHidden = true;
            l.inOpacity = 2.0 * p - 1.0;
        }
        break;
    case TransitionKind::kWipeFromLeft:
        l.clipRight = Round(width * p);
        break;
    case TransitionKind::kWipeFromRight:
        l.clipLeft = width - Round(width * p);
        break;
    case TransitionKind::kWipeFromTop:
        l.clipBottom = Round(height * p);
        break;
    case TransitionKind::kWipeFromBottom:
        l.clipTop = height - Round(height * p);
        break;
    case TransitionKind::kPushFromLeft:
        l.inDx = Round(width * p) - width;
        // Derived from the rounded inDx, not rounded again, so the two pictures meet without a
        // gap: width 101 at 0.5 gives inDx -50 and outDx 51.
        l.outDx = l.inDx + width;
        break;
    case TransitionKind::kPushFromRight:
        l.inDx = width - Round(width * p);
        l.outDx = l.inDx - width;
        break;
    case TransitionKind::kPushFromTop:
        l.inDy = Round(height * p) - height;
        l.outDy = l.inDy + height;
        break;
    case TransitionKind::kPushFromBottom:
        l.inDy = height - Round(height * p);
        l.outDy = l.inDy - height;
        break;
    case TransitionKind::kZoomIn:
        l.inScale = 0.5 + 0.5 * p;
        l.inOpacity = p;
        break;
    case TransitionKind::kCut:
    case TransitionKind::kOnePerPicture:
        break;
    }
    return l;
}

MotionWindow MotionAt(int motion, int position, double progress) {
    MotionWindow w;
    if (motion != 1 && motion != 2)
        return w;
    const double p = std::clamp(progress, 0.0, 1.0);
    // Motion 2 is motion 1 run backwards, starting at the smallest window.
    const double t = motion == 1 ? p : 1.0 - p;
    constexpr double kSmallest = 0.85;
    w.size = 1.0 - (1.0 - kSmallest) * t;
    // Corners in turn: top left, top right, bottom right, bottom left.
    const int corner = (std::max(position, 1) - 1) % 4;
    // What the window leaves free; a corner on the right or bottom moves the window by all of it,
    // so its far edge stays at 1.0.
    const double room = 1.0 - w.size;
    w.left = (corner == 1 || corner == 2) ? room : 0.0;
    w.top = (corner == 2 || corner == 3) ? room : 0.0;
    return w;
}

} // namespace show
