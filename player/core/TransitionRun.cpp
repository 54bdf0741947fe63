#include "player/core/TransitionRun.h"

#include <algorithm>

namespace player {

void TransitionRun::Start(show::TransitionKind kind, int durationMs, std::uint32_t now) {
    kind_ = kind;
    durationMs_ = durationMs;
    startMs_ = now;
    running_ = kind != show::TransitionKind::kCut && durationMs > 0;
}

double TransitionRun::Progress(std::uint32_t now) const {
    if (!running_)
        return 1.0;
    // Unsigned difference: the tick count may wrap during a transition.
    const std::uint32_t elapsed = now - startMs_;
    return std::min(1.0, static_cast<double>(elapsed) / durationMs_);
}

} // namespace player
