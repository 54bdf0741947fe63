/*
 * Checks byte-wise text helpers that fold case for ASCII letters alone, order names by folded
 * case, read a leading number and replace substrings.
 */
#include "kit/core/Ascii.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(Ascii, CaseConversionTouchesOnlyAsciiLetters) {
    // The bytes E4 and FF are letters in Windows-1252, but they must pass through unchanged
    // whatever the locale says.
    EXPECT_EQ(kit::AsciiUpper("abc\xE4\xFFz-9"), "ABC\xE4\xFFZ-9");
    EXPECT_EQ(kit::AsciiLower("ABC\xC4Z"), "abc\xC4z");
    EXPECT_TRUE(kit::EqualsIgnoreCase("Wrap", "WRAP"));
    EXPECT_FALSE(kit::EqualsIgnoreCase("\xE4", "\xC4"));
}

TEST(Ascii, FolderOrderSortsIgnoringCaseThenBytes) {
    std::vector<std::string> names = {"b.jpg", "A.jpg", "a.jpg", "_x.jpg", "B.JPG", "a1.jpg", "Z"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return kit::LessIgnoreCase(a, b); });
    // Names equal but for case fall back to byte order, so "A.jpg" (41 hex) precedes "a.jpg" (61
    // hex) and the result does not depend on the input order. Folding to upper case puts "_" (5F)
    // after "Z" (5A); folding to lower case would put it before the letters.
    EXPECT_EQ(names, (std::vector<std::string>{"A.jpg", "a.jpg", "a1.jpg", "B.JPG", "b.jpg", "Z",
                                               "_x.jpg"}))
        << "underscore sorts after the upper-cased letters";
}

TEST(Ascii, LeadingInt) {
    // Parsing stops at the first character that does not fit, and values beyond int are clamped to
    // its limits.
    const std::vector<std::pair<std::string, int>> cases = {{"12", 12},
                                                            {"  -7x", -7},
                                                            {"+3", 3},
                                                            {"abc", 0},
                                                            {"", 0},
                                                            {"99999999999", 2147483647},
                                                            {"-99999999999", -2147483647 - 1},
                                                            {"4 5", 4}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(kit::LeadingInt(text), value) << text;
}

TEST(Ascii, ReplaceAll) {
    EXPECT_EQ(kit::ReplaceAll("a<BR>b<BR>", "<BR>", "\r\n"), "a\r\nb\r\n");
    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // third stays.
    EXPECT_EQ(kit::ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(kit::ReplaceAll("x", "", "y"), "x");
}

} // namespace
