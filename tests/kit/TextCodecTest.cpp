/*
 * Checks conversion between UTF-8, Windows-1252 and UTF-16: reading prefers valid UTF-8, and
 * writing prefers the single-byte form whenever the text fits.
 */
#include "kit/core/TextCodec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, DisplayDecoding) {
    EXPECT_EQ(kit::DecodeForDisplay("Gr\xC3\xBC\xC3\x9F"
                                    "e"),
              "Grüße")
        << "valid UTF-8 stays";
    EXPECT_EQ(kit::DecodeForDisplay("Gr\xFC\xDF"
                                    "e"),
              "Grüße")
        << "else Windows-1252";
    // These two bytes tell Windows-1252 from Latin-1, where 80 to 9F hex are control codes.
    EXPECT_EQ(kit::DecodeForDisplay("\x80 \x9F"), "€ Ÿ");
    EXPECT_EQ(kit::DecodeForDisplay("\x81"), "\xEF\xBF\xBD") << "undefined byte";
}

TEST(TextCodec, Utf8Validation) {
    EXPECT_TRUE(kit::IsValidUtf8("plain"));
    EXPECT_TRUE(kit::IsValidUtf8("\xF0\x9F\x98\x80"));
    EXPECT_FALSE(kit::IsValidUtf8("\xC3"));         // cut short
    EXPECT_FALSE(kit::IsValidUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(kit::IsValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(kit::IsValidUtf8("\xE2\x82"));     // cut at the end
}

TEST(TextCodec, WriterEncoding) {
    EXPECT_EQ(kit::EncodeForFile("Grüße €"), "Gr\xFC\xDF"
                                             "e \x80")
        << "fits Windows-1252";
    EXPECT_EQ(kit::EncodeForFile("日本"), "日本") << "does not fit: UTF-8";
    // The written bytes are not valid UTF-8, so reading falls back to Windows-1252 and recovers
    // the text.
    EXPECT_EQ(kit::DecodeForDisplay(kit::EncodeForFile("Ärger ½")), "Ärger ½");
}

TEST(TextCodec, Utf16) {
    // The length is given because the text contains zero bytes. The last four bytes are the
    // surrogates D83D and DE00, which join into one character.
    EXPECT_EQ(kit::Utf16LeToUtf8(std::string("A\0\xE9\0=\xD8\x00\xDE", 8)), "Aé😀");
    // A high surrogate with no partner becomes the replacement character.
    EXPECT_EQ(kit::Utf16LeToUtf8(std::string("\x00\xD8", 2)), "\xEF\xBF\xBD");
}

} // namespace
