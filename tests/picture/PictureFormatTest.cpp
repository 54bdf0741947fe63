#include "picture/core/PictureFormat.h"
#include "picture/core/GifCheck.h"
#include "picture/core/JpegCheck.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using picture::IsCompleteJpeg;
using picture::PictureFormat;

std::string FixtureBytes(const char* name) {
    return testing_support::ReadWholeFile(std::string(GLIMM_TEST_DATA_DIR) + "/pictures/" + name);
}

bool Complete(const std::string& bytes) {
    return IsCompleteJpeg(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

bool CompleteGif(const std::string& bytes) {
    return picture::IsCompleteGif(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                  bytes.size());
}

PictureFormat Sniff(const std::string& bytes) {
    return picture::SniffPictureFormat(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                       bytes.size());
}

// The longest prefix lacks just one byte, so this also requires both fixtures to end exactly at
// their end marker; a trailing byte in the file would make that prefix complete.
TEST(JpegCheck, EveryCutOffPrefixIsIncomplete) {
    for (const char* name : {"sample.jpg", "rotated6.jpg"}) {
        const std::string jpeg = FixtureBytes(name);
        ASSERT_TRUE(Complete(jpeg)) << name;
        for (std::size_t size = 0; size < jpeg.size(); ++size)
            ASSERT_FALSE(Complete(jpeg.substr(0, size))) << name << " cut at " << size;
    }
}

TEST(JpegCheck, Variants) {
    const std::string jpeg = FixtureBytes("sample.jpg");
    EXPECT_TRUE(Complete(jpeg + "trailing bytes after the end"));
    EXPECT_FALSE(Complete("\xFF\xD8" + std::string(100, '\0')));
    EXPECT_FALSE(Complete(jpeg.substr(2)));
    // Fill bytes before a marker and stray bytes between segments are allowed.
    EXPECT_TRUE(Complete(jpeg.substr(0, 2) + "\xFF\xFF" + jpeg.substr(2)));
    EXPECT_TRUE(Complete(jpeg.substr(0, 2) + "xx" + jpeg.substr(2)));
    // A segment length running past the end.
    EXPECT_FALSE(Complete(std::string("\xFF\xD8\xFF\xE0\xFF\xF0", 6) + std::string(20, 'a')));
    EXPECT_FALSE(IsCompleteJpeg(nullptr, 0));
}

// A segment length below its own two bytes, right after the start marker of a
// real picture. libjpeg (djpeg) reads it as the two length bytes alone where it
// skips the segment (application data, comments, the line count) and decodes
// the picture; in a table it needs it stops with "bogus marker length".
TEST(JpegCheck, ShortSegmentLengthsAsLibjpegReadsThem) {
    const std::string jpeg = FixtureBytes("sample.jpg");
    const struct {
        std::string segment;
        bool complete;
    } cases[] = {
        {std::string("\xFF\xFE\x00\x00", 4), true}, // empty comment
        {std::string("\xFF\xFE\x00\x01", 4), true}, // comment of length 1
        {std::string("\xFF\xFE\x00\x01"
                     "A",
                     5),
         true},                                      // and a stray byte after it
        {std::string("\xFF\xE1\x00\x00", 4), true},  // APP1
        {std::string("\xFF\xEF\x00\x01", 4), true},  // APP15
        {std::string("\xFF\xDC\x00\x00", 4), true},  // line count
        {std::string("\xFF\xDB\x00\x00", 4), false}, // quantisation table
        {std::string("\xFF\xC4\x00\x01", 4), false}, // Huffman table
    };
    for (const auto& c : cases)
        EXPECT_EQ(Complete(jpeg.substr(0, 2) + c.segment + jpeg.substr(2)), c.complete)
            << testing::PrintToString(c.segment);
    // Alone, a short comment still needs the rest of a picture.
    EXPECT_FALSE(Complete(std::string("\xFF\xD8\xFF\xFE\x00\x00", 6)));
}

TEST(GifCheck, EveryCutOffPrefixIsIncomplete) {
    const std::string gif = FixtureBytes("sample.gif");
    ASSERT_EQ(gif.back(), ';');
    EXPECT_TRUE(CompleteGif(gif));
    // Without its trailer the last image is still whole.
    EXPECT_TRUE(CompleteGif(gif.substr(0, gif.size() - 1)));
    for (std::size_t size = 0; size + 1 < gif.size(); ++size)
        ASSERT_FALSE(CompleteGif(gif.substr(0, size))) << "cut at " << size;
}

TEST(GifCheck, Variants) {
    const std::string gif = FixtureBytes("sample.gif");
    // The fixture's signature and screen size, without a global colour table.
    const std::string header = gif.substr(0, 10) + std::string(3, '\0');
    const std::string image = std::string(",", 1) + std::string(8, '\x01') + std::string(1, '\0') +
                              std::string("\x02\x02\x4C\x01\x00", 5);
    EXPECT_TRUE(CompleteGif(header + image + ";"));
    EXPECT_TRUE(CompleteGif(header + image + "junk after the image"));
    EXPECT_TRUE(CompleteGif(header +
                            std::string("!\xFE\x03"
                                        "abc\x00",
                                        7) +
                            image + ";"))
        << "a comment before the image";
    EXPECT_FALSE(CompleteGif(header + ";")) << "no image";
    EXPECT_FALSE(CompleteGif(header + "junk")) << "no image";
    EXPECT_FALSE(CompleteGif(header +
                             std::string("!\xFE\x09"
                                         "abc",
                                         6) +
                             image))
        << "sub-block cut";
    // A global colour table of 256 entries announced, 3 bytes given.
    std::string withTable = header;
    withTable[10] = '\x87';
    EXPECT_FALSE(CompleteGif(withTable + "abc"));
    EXPECT_TRUE(CompleteGif(withTable + std::string(768, '\0') + image));
    // A local colour table running past the end.
    std::string local = image;
    local[9] = '\x81';
    EXPECT_FALSE(CompleteGif(header + local));
    EXPECT_FALSE(CompleteGif("GIF88a" + gif.substr(6)));
    EXPECT_FALSE(picture::IsCompleteGif(nullptr, 0));
}

TEST(PictureFormat, RecognisedByContent) {
    const struct {
        const char* fixture;
        PictureFormat format;
    } cases[] = {
        {"sample.jpg", PictureFormat::Jpeg}, {"sample.gif", PictureFormat::Gif},
        {"sample.bmp", PictureFormat::Bmp},  {"sample.dib", PictureFormat::Bmp},
        {"sample.ico", PictureFormat::Ico},  {"drawing.wmf", PictureFormat::Wmf},
        {"drawing.emf", PictureFormat::Emf}, {"drawing.svg", PictureFormat::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sniff(FixtureBytes(c.fixture)), c.format) << c.fixture;
    EXPECT_EQ(Sniff(""), PictureFormat::Unknown);
    EXPECT_EQ(Sniff("BM"), PictureFormat::Unknown);
    EXPECT_EQ(Sniff("\x89PNG\r\n\x1a\n"), PictureFormat::Png);
    EXPECT_EQ(Sniff(std::string("8BPS\0\1", 6)), PictureFormat::Unknown)
        << "a Photoshop file is not a format of the suite";
    EXPECT_EQ(Sniff(FixtureBytes("drawing.emf").substr(0, 50)), PictureFormat::Unknown);
}

} // namespace
