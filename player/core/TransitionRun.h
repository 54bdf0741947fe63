#pragma once
// The transition of the step on screen: which one, when it began and how far
// it is. The engine starts and ends it; the window reads the progress on
// each frame it draws.

#include "show/Transition.h"

#include <cstdint>

namespace player {

class TransitionRun {
public:
    /// Begins `kind` at `now` for `durationMs`; a cut or a zero time starts nothing.
    void Start(show::TransitionKind kind, int durationMs, std::uint32_t now);
    /// Ends it where it stands: the incoming picture is shown whole.
    void Finish() { running_ = false; }
    bool Running() const { return running_; }
    show::TransitionKind Kind() const { return kind_; }
    int DurationMs() const { return durationMs_; }
    /// 0 at the start, 1 at the end (and whenever nothing runs).
    double Progress(std::uint32_t now) const;

private:
    show::TransitionKind kind_ = show::TransitionKind::kCut;
    int durationMs_ = 0;
    std::uint32_t startMs_ = 0;
    bool running_ = false;
};

} // namespace player
