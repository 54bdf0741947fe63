#pragma once
// The rules of the Timer Settings dialog, apart from its widgets.

#include "player/core/EngineServices.h"

#include <string>

namespace player {

inline constexpr int kMaxTimerSeconds = 60;

/// How the dialog opens for `values`.
struct TimerSettingsForm {
    bool useTimer = false; ///< the mode radio: "Use timer to advance images"
    bool secondsEnabled = false;
    std::string secondsText; ///< the edit's text
    bool endlessLoop = false;
    bool pauseWithInfo = false;

    static TimerSettingsForm Open(const TimerSettingsValues& values);
    /// Reads the form back on OK. False (values untouched) when the seconds are
    /// not a whole number from 1 to 60; they are checked even while disabled.
    bool Accept(TimerSettingsValues& values) const;
};

/// The seconds of an edit text when it holds a whole number from 1 to 60.
bool ParseTimerSeconds(const std::string& text, int& seconds);

} // namespace player
