/*
 * Carries the timer values into the dialog's form and back. Open turns them into edit text and
 * flags; Accept parses that text first and writes the values only when it passes, so a refused
 * form changes nothing.
 */
#include "player/core/TimerSettings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace player {

TimerSettingsForm TimerSettingsForm::Open(const TimerSettingsValues& values) {
    TimerSettingsForm form;
    form.useTimer = values.timerOn;
    form.secondsEnabled = values.timerOn;
    // With the timer on, 90 stored seconds are shown as 60; with it off, the stored number is
    // shown unchanged.
    const int seconds =
        values.timerOn ? std::min(values.seconds, kMaxTimerSeconds) : values.seconds;
    form.secondsText = std::to_string(seconds);
    form.endlessLoop = values.endlessLoop;
    form.pauseWithInfo = values.pauseWithInfo;
    return form;
}

bool ParseTimerSeconds(const std::string& text, int& seconds) {
    // Leading and trailing blanks are allowed, as a number edit reads them.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const auto last = text.find_last_not_of(" \t");
    const std::string digits = text.substr(first, last - first + 1);
    // A sign is skipped by the digit check: "+5" yields 5, while "-5" gets as far as the range
    // test and is refused there.
    size_t start = (digits[0] == '+' || digits[0] == '-') ? 1 : 0;
    if (start == digits.size())
        return false;
    for (size_t i = start; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9')
            return false;
    }
    // strtol sets errno on overflow but does not clear it on success, so a leftover ERANGE would
    // reject good input.
    errno = 0;
    const long value = std::strtol(digits.c_str(), nullptr, 10);
    if (errno == ERANGE || value < 1 || value > kMaxTimerSeconds)
        return false;
    seconds = static_cast<int>(value);
    return true;
}

bool TimerSettingsForm::Accept(TimerSettingsValues& values) const {
    int seconds = 0;
    if (!ParseTimerSeconds(secondsText, seconds))
        return false;
    values.timerOn = useTimer;
    values.seconds = std::min(seconds, kMaxTimerSeconds);
    values.endlessLoop = endlessLoop;
    values.pauseWithInfo = pauseWithInfo;
    return true;
}

} // namespace player
