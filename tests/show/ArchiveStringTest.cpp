/*
 * Checks the string form used in archives, writing with AppendArchiveString and reading with
 * ArchiveReader. Whole strings must survive the round trip, and strings cut short must be refused
 * without moving the reader. Plain text lines are read through the same reader.
 */
#include "show/ArchiveString.h"

#include <gtest/gtest.h>

namespace {

TEST(ArchiveString, LengthFormsAtTheirBoundaries) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // Up to 254 the length is one byte. From 255 it is FF and two bytes, low byte first; from
    // 0xFFFE it is FF FF FF and four bytes. 0xFFFE cannot use the middle form, where it marks
    // 16-bit text. 70000 is 0x00011170, so 70 11 01 00.
    const std::vector<Case> cases = {
        {0, std::string("\x00", 1)},
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {0xFFFD, "\xFF\xFD\xFF"},
        {0xFFFE, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'x');
        std::string out;
        show::AppendArchiveString(out, text);
        ASSERT_EQ(out.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(out.substr(0, c.prefix.size()), c.prefix) << c.length;

        show::ArchiveReader reader(out);
        std::string back;
        ASSERT_TRUE(reader.ReadString(back)) << c.length;
        EXPECT_EQ(back, text);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(ArchiveString, SixteenBitCharactersBecomeFileText) {
    // 0xFF 0xFFFE announces 16-bit characters; then the count in the usual form.
    const std::string bytes("\xFF\xFE\xFF\x03"
                            "A\0\xE9\0\xAC\x20",
                            10);
    // The count 3 means characters, so six bytes follow: 0041, 00E9 and 20AC. The last, the euro
    // sign, becomes the single byte 80.
    show::ArchiveReader reader(bytes);
    std::string text;
    ASSERT_TRUE(reader.ReadString(text));
    EXPECT_EQ(text, "A\xE9\x80") << "Windows-1252 where every character fits";
}

TEST(ArchiveString, ShortDataFailsWithoutConsuming) {
    // In turn: five characters promised but three present, a cut two-byte length, a cut four-byte
    // length, and a length of 0x7FFFFFFF with three bytes behind it.
    for (const std::string& bytes : {std::string("\x05"
                                                 "abc"),
                                     std::string("\xFF\x10"), std::string("\xFF\xFF\xFF\x01"),
                                     std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F"
                                                 "abc")}) {
        show::ArchiveReader reader(bytes);
        std::string text;
        EXPECT_FALSE(reader.ReadString(text));
        // The first byte must still be next in line, so a caller can try another reading of the
        // same data.
        std::uint8_t first = 0;
        ASSERT_TRUE(reader.PeekByte(first));
        EXPECT_EQ(first, static_cast<std::uint8_t>(bytes[0]));
    }
}

TEST(ArchiveString, TextLinesEndInCrLfOrLf) {
    show::ArchiveReader reader("one\r\ntwo\nthree");
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "two");
    // The last line counts even without a line end; only the call after it fails.
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "three");
    EXPECT_FALSE(reader.ReadLine(line));
}

} // namespace
