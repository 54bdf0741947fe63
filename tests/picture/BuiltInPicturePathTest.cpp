// The pseudo-path of a built-in picture, built and read back: what the player,
// the About boxes and the editing sheet build must be what CPicture::Load reads.

#include "picture/core/BuiltInPicturePath.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace picture {
void PrintTo(const BuiltInPicture& p, std::ostream* os) {
    *os << p.number << " " << p.type;
}
} // namespace picture

namespace {

using picture::BuiltInPicture;
using picture::BuiltInPicturePath;
using picture::ParseBuiltInPicturePath;

TEST(BuiltInPicturePath, NumberHasFiveDigitsWithLeadingZeros) {
    EXPECT_EQ(BuiltInPicturePath(243, "GIF"), "RESSOURCE:00243:GIF");
    EXPECT_EQ(BuiltInPicturePath(7, "BITMAP"), "RESSOURCE:00007:BITMAP");
    EXPECT_EQ(BuiltInPicturePath(99999, "BMP"), "RESSOURCE:99999:BMP");
}

TEST(BuiltInPicturePath, WhatIsBuiltIsReadBack) {
    for (const BuiltInPicture& p :
         {BuiltInPicture{0, "GIF"}, BuiltInPicture{144, "GIF"}, BuiltInPicture{157, "gif"},
          BuiltInPicture{254, "BITMAP"}, BuiltInPicture{99999, "BMP"}}) {
        const std::string path = BuiltInPicturePath(p.number, p.type);
        EXPECT_TRUE(picture::IsBuiltInPicturePath(path)) << path;
        EXPECT_EQ(ParseBuiltInPicturePath(path), std::optional(p)) << path;
    }
}

struct ParseCase {
    const char* path;
    std::optional<BuiltInPicture> expected;
};

class ParseBuiltInPicture : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseBuiltInPicture, ReadsNumberAndType) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseBuiltInPicturePath(c.path), c.expected) << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseBuiltInPicture,
    ::testing::Values(ParseCase{"RESSOURCE:00144/GIF", BuiltInPicture{144, "GIF"}}, // any separator
                      ParseCase{"RESSOURCE:144:GIF",
                                BuiltInPicture{144, "F"}},            // five characters, always
                      ParseCase{"RESSOURCE:00144:", std::nullopt},    // no type
                      ParseCase{"RESSOURCE:", std::nullopt},          // no number
                      ParseCase{"ressource:00144:GIF", std::nullopt}, // exact case only
                      ParseCase{"pics/RESSOURCE:00144:GIF", std::nullopt}, // only at the start
                      ParseCase{"", std::nullopt}));

} // namespace
