// Captions read from the pictures themselves, one fixture per way of storing
// them (made by tests/data/pictures/make-fixtures.sh with the exiv2 tool).

#include "platform/metadata/PictureCaption.h"

#include "platform/metadata/CameraPlaceholder.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

using platform::ReadPictureCaption;

std::string Fixture(const std::string& name) {
    return std::string(GLIMM_TEST_DATA_DIR) + "/pictures/" + name;
}

struct CaptionCase {
    const char* file;
    const char* caption;
};

class CaptionOf : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionOf, FileAndBytesAlike) {
    const CaptionCase& c = GetParam();
    EXPECT_EQ(ReadPictureCaption(Fixture(c.file)), c.caption);
    const std::string bytes = testing_support::ReadWholeFile(Fixture(c.file));
    EXPECT_EQ(ReadPictureCaption(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
              c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CaptionOf,
    ::testing::Values(CaptionCase{"captions/xmp.jpg", "Abendlicht am Fluss – XMP"},
                      CaptionCase{"captions/iptc.jpg", "Harbour in the morning<BR>IPTC"},
                      CaptionCase{"captions/exif.jpg", "Old town bridge (EXIF)"},
                      CaptionCase{"captions/comment.jpg", "Berghütte im Schnee"},
                      CaptionCase{"captions/both.jpg", "Chosen by the photographer"},
                      CaptionCase{"captions/blank.jpg", "Only the comment counts"},
                      CaptionCase{"captions/none.jpg", ""}, CaptionCase{"captions/broken.jpg", ""},
                      // A camera's placeholder is no caption; a real one further on still is.
                      CaptionCase{"captions/placeholder.jpg", ""},
                      CaptionCase{"captions/model.jpg", "Lakeside at dusk"},
                      CaptionCase{"sample.gif", ""}, CaptionCase{"sample.bmp", ""},
                      CaptionCase{"drawing.wmf", ""}, CaptionCase{"sample.ico", ""}));

TEST(PictureCaption, NothingToReadGivesNoCaption) {
    testing_support::TempDir dir;
    const std::string xmp = testing_support::ReadWholeFile(Fixture("captions/xmp.jpg"));
    // Cut inside the XMP packet, and cut before it ends its segment header.
    for (std::size_t size : {std::size_t{300}, std::size_t{5}, std::size_t{1}}) {
        dir.Write("cut.jpg", xmp.substr(0, size));
        EXPECT_EQ(ReadPictureCaption(dir / "cut.jpg"), "") << size;
        EXPECT_EQ(ReadPictureCaption(reinterpret_cast<const std::uint8_t*>(xmp.data()), size), "")
            << size;
    }
    dir.Write("empty.jpg", "");
    EXPECT_EQ(ReadPictureCaption(dir / "empty.jpg"), "");
    EXPECT_EQ(ReadPictureCaption(dir / "missing.jpg"), "");
    EXPECT_EQ(ReadPictureCaption(dir.path()), "") << "a folder";
    EXPECT_EQ(ReadPictureCaption(nullptr, 10), "");
    // A name is a file name, never an address to fetch.
    EXPECT_EQ(ReadPictureCaption("http://127.0.0.1:9/x.jpg"), "");
}

TEST(PictureCaption, Cleaning) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::string longText(5000, 'x');
    const std::string umlautAtTheEdge = std::string(3999, 'x') + "ä and more";
    const Case cases[] = {
        {"  a caption \t\r\n", "a caption"},
        {std::string("\0\0two\0 words\0", 13), "two words"},
        {"line one\nline two", "line one\nline two"},
        {"     ", ""},
        {longText, longText.substr(0, platform::kMaxCaptionBytes)},
        {umlautAtTheEdge, std::string(3999, 'x')},
        // The cut falls just behind blanks: they go too, so a clean caption stays as it is.
        {std::string(3998, 'x') + "   tail", std::string(3998, 'x')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::CleanCaption(c.in), c.out) << c.in.substr(0, 40);
        EXPECT_EQ(platform::CleanCaption(c.out), c.out) << c.out.substr(0, 40);
    }
}

TEST(CameraPlaceholder, EveryKnownTextInAnyCaseAndPadding) {
    for (const auto& known : platform::CameraPlaceholders()) {
        const std::string text(known.text);
        std::string lower = text;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_FALSE(known.writtenBy.empty()) << text;
        EXPECT_TRUE(platform::IsCameraPlaceholder(text, "", "")) << text;
        EXPECT_TRUE(platform::IsCameraPlaceholder(" " + lower + std::string("   \0\0", 5), "", ""))
            << text;
        // The same words inside a sentence are the photographer's.
        EXPECT_FALSE(platform::IsCameraPlaceholder("Taken with my " + text, "", "")) << text;
    }
}

TEST(CameraPlaceholder, Rules) {
    struct Case {
        const char* text;
        const char* make;
        const char* model;
        bool placeholder;
    };
    const Case cases[] = {
        {"", "", "", true},
        {" \t\r\n ", "", "", true},
        {"OLYMPUS DIGITAL CAMERA", "OLYMPUS IMAGING CORP.", "E-M10", true},
        {"SANYO DIGITAL CAMERA", "SANYO Electric Co.,Ltd.", "VPC-E1", true},
        {"KONICA MINOLTA DIGITAL CAMERA", "", "", true},
        {"<Digimax i50 MP3, Samsung #1 MP3>", "SAMSUNG TECHWIN", "Digimax i50 MP3", true},
        // The camera's own make or model, or both.
        {"Canon PowerShot A80", "Canon", "Canon PowerShot A80", true},
        {"NIKON CORPORATION", "NIKON CORPORATION", "COOLPIX P7000", true},
        {"nikon corporation coolpix p7000", "NIKON CORPORATION", "COOLPIX P7000", true},
        {"COOLPIX P7000  ", "NIKON CORPORATION", "COOLPIX P7000", true},
        // A bare hex hash (phones write one of the file's bytes).
        {"9f86d081884c7d659a2feaa0c55ad015", "", "", true},
        {"0123456789ABCDEF", "", "", true},
        // Real descriptions, however short or close to the rules.
        {"Canon", "NIKON CORPORATION", "COOLPIX P7000", false},
        {"Olympus digital camera on the beach", "OLYMPUS IMAGING CORP.", "E-M10", false},
        {"My new Canon PowerShot A80", "Canon", "Canon PowerShot A80", false},
        {"Cafe", "", "", false},
        {"deadbeef", "", "", false},
        {"20190512", "", "", false},
        {"9f86d081 884c7d65 9a2feaa0", "", "", false},
        {"Ok", "", "", false},
        {"Berghütte im Schnee", "", "", false},
        // An empty make or model never swallows an empty-looking caption by accident.
        {"E-M10", "", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::IsCameraPlaceholder(c.text, c.make, c.model), c.placeholder)
            << '"' << c.text << "\" make=" << c.make << " model=" << c.model;
    }
}

} // namespace
