#include "player/commands/core/WheelDebounce.h"

namespace player {

bool WheelDebounce::Accept(std::uint32_t nowMs) {
    // Unsigned difference: correct across the tick counter's wrap.
    if (static_cast<std::uint32_t>(nowMs - lastAccepted_) <= kMinimumGapMs)
        return false;
    lastAccepted_ = nowMs;
    return true;
}

} // namespace player
