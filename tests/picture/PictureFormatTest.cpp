/*
 * Checks two questions asked of raw picture bytes: whether a JPEG is whole, and which format the
 * content belongs to. Fixtures are read whole into strings, then cut, extended or patched in
 * memory, so no damaged files have to be kept on disk. Neither check is given a file name, so the
 * answers rest on the bytes alone.
 */
#include "picture/core/PictureFormat.h"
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
    // Dropping two bytes removes the start marker, and the rest is refused although its end marker
    // is still there.
    EXPECT_FALSE(Complete(jpeg.substr(2)));
    // Fill bytes before a marker and stray bytes between segments are allowed.
    EXPECT_TRUE(Complete(jpeg.substr(0, 2) + "\xFF\xFF" + jpeg.substr(2)));
    EXPECT_TRUE(Complete(jpeg.substr(0, 2) + "xx" + jpeg.substr(2)));
    // A segment length running past the end.
    EXPECT_FALSE(Complete(std::string("\xFF\xD8\xFF\xE0\xFF\xF0", 6) + std::string(20, 'a')));
    // A segment length below its own two bytes.
    EXPECT_FALSE(Complete(std::string("\xFF\xD8\xFF\xE0\x00\x01\xFF\xD9", 8)));
    EXPECT_FALSE(IsCompleteJpeg(nullptr, 0));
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
    EXPECT_EQ(Sniff("\x89PNG\r\n\x1a\n"), PictureFormat::Unknown) << "not a format of the suite";
    // Fifty bytes already include the EMF signature at offset 40, but the header itself is cut
    // short, so the signature alone does not decide.
    EXPECT_EQ(Sniff(FixtureBytes("drawing.emf").substr(0, 50)), PictureFormat::Unknown);
}

} // namespace
