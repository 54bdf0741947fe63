#pragma once
// A wheel notch steps the show only when more than 333 ms have passed since
// the last one that did; fast wheels would otherwise race through a show.

#include <cstdint>

namespace player {

class WheelDebounce {
public:
    static constexpr std::uint32_t kMinimumGapMs = 333;

    /// True when the notch at `nowMs` (a wrapping millisecond tick) steps; it is then remembered.
    bool Accept(std::uint32_t nowMs);

private:
    std::uint32_t lastAccepted_ = 0;
};

} // namespace player
