// The rules of the Timer Settings form.

#include "player/core/TimerSettings.h"

#include <gtest/gtest.h>

using namespace player;

namespace {

// Checks how the form turns run state into editable text and back. Open limits the seconds from
// above, so 75 is shown as 60, and Accept parses the text again before it writes to the caller's
// values.
TEST(TimerSettingsForm, OpensFromTheRunState) {
    const TimerSettingsForm on = TimerSettingsForm::Open({true, 75, true, false});
    EXPECT_TRUE(on.useTimer);
    EXPECT_TRUE(on.secondsEnabled);
    EXPECT_EQ(on.secondsText, "60");
    EXPECT_TRUE(on.endlessLoop);

    // Zero is not raised to the minimum of 1, so a form opened this way holds text that Accept
    // refuses.
    const TimerSettingsForm off = TimerSettingsForm::Open({false, 0, false, true});
    EXPECT_FALSE(off.useTimer);
    EXPECT_FALSE(off.secondsEnabled);
    EXPECT_EQ(off.secondsText, "0");
    EXPECT_TRUE(off.pauseWithInfo);
}

TEST(TimerSettingsForm, AcceptValidatesTheSecondsEvenWhenByHand) {
    TimerSettingsValues values{true, 5, false, false};
    TimerSettingsForm form = TimerSettingsForm::Open({false, 0, false, false});
    EXPECT_FALSE(form.Accept(values)) << "0 seconds fails although the edit is disabled";
    EXPECT_TRUE(values.timerOn) << "values untouched on failure";

    // Only the text changes here; useTimer is still off, so the 12 is stored while timerOn becomes
    // false.
    form.secondsText = "12";
    ASSERT_TRUE(form.Accept(values));
    EXPECT_FALSE(values.timerOn);
    EXPECT_EQ(values.seconds, 12);

    form.useTimer = true;
    form.endlessLoop = true;
    ASSERT_TRUE(form.Accept(values));
    EXPECT_TRUE(values.timerOn);
    EXPECT_TRUE(values.endlessLoop);
}

TEST(ParseTimerSeconds, Range) {
    const std::pair<const char*, int> cases[] = {
        {"1", 1}, {"60", 60}, {" 7 ", 7}, {"0", -1}, {"61", -1},
        {"", -1}, {"-5", -1}, {"5x", -1}, {"+", -1}, {"99999999999999999999", -1},
    };
    for (auto [text, expected] : cases) {
        // In the table -1 marks text that must be refused; it cannot clash with a real result, as
        // accepted values run from 1 to 60.
        int seconds = -1;
        const bool ok = ParseTimerSeconds(text, seconds);
        EXPECT_EQ(ok, expected != -1) << text;
        if (ok) {
            EXPECT_EQ(seconds, expected) << text;
        }
    }
}

} // namespace
