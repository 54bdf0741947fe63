// Whole numbers typed into number fields.

#include "kit/core/NumberText.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseIntInRange, Table) {
    struct Case {
        const char* text;
        int min;
        int max;
        // Refusal is mapped to -1 by value_or, so a row cannot use -1 as a genuine result.
        int expected; // -1: refused
    };
    // Both bounds are included and surrounding spaces are ignored, but the rest must be one whole
    // number. Too many digits mean refusal, not clamping to the range.
    const Case cases[] = {
        {"380", 380, 2048, 380},
        {"2048", 380, 2048, 2048},
        {" 640 ", 380, 2048, 640},
        {"+65", 1, 65, 65},
        {"379", 380, 2048, -1},
        {"2049", 380, 2048, -1},
        {"", 1, 65, -1},
        {"   ", 1, 65, -1},
        {"5x", 1, 65, -1},
        {"-5", 1, 65, -1},
        {"+-5", -10, 10, -1},
        {"+", 1, 65, -1},
        {"99999999999999999999", 1, 65, -1},
        {"-3", -5, 5, -3},
    };
    for (const Case& c : cases) {
        const auto value = kit::ParseIntInRange(c.text, c.min, c.max);
        EXPECT_EQ(value.value_or(-1), c.expected) << '"' << c.text << '"';
    }
}

} // namespace
