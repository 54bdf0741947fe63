// The AVI and MPEG header reader over clips made by ffmpeg, hand-built AVI
// files and hand-made headers for the edge cases.

#include "viewer/common/core/CAviInfo.h"
#include "tests/common/AviBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>

using common::CAviInfo;
using testing_support::AviBuilder;
using testing_support::TempDir;

namespace {

// The folder is a build-time macro that has to expand to something a std::string can be built
// from, with no slash needed at its end.
std::string Fixture(const std::string& name) {
    return std::string(GLIMM_VIDEO_FIXTURES) + "/" + name;
}

// The cases below fill these fields by position, so a new or moved field means changing each of
// them. compression is compared with two members of the reader, the rest with one each.
struct AviCase {
    const char* file;
    const char* compression;
    unsigned width, height, streams, frames, rate, depth;
};

// A test's name from its fixture's file name.
template <typename Case> std::string FileTestName(const testing::TestParamInfo<Case>& info) {
    // Works on a copy, because the test still opens the fixture under its real name.
    std::string name = info.param.file;
    // GoogleTest accepts just letters, digits and underscores in a test name, so "bars-mjpeg.avi"
    // is listed as "bars_mjpeg_avi". Two files that differ merely in a dash or dot would end up
    // with the same name, which GoogleTest refuses.
    for (char& ch : name)
        if (ch == '-' || ch == '.')
            ch = '_';
    return name;
}

// Short names for test listings (the default prints the bytes).
void PrintTo(const AviCase& c, std::ostream* out) {
    *out << c.file;
}

class CAviInfoGenerated : public testing::TestWithParam<AviCase> {};

TEST_P(CAviInfoGenerated, ReadsTheFactsOfAClipMadeByFfmpeg) {
    const AviCase& c = GetParam();
    CAviInfo info;
    // An assertion rather than an expectation: if the read fails, the test stops here with the
    // reader's reason instead of adding a list of mismatched fields.
    ASSERT_TRUE(info.ReadFile(Fixture(c.file))) << info.error;
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.compression, c.compression);
    // For these clips codec and compression hold the same display text, so one expected string
    // serves both.
    EXPECT_EQ(info.codec, c.compression);
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_EQ(info.streams, c.streams);
    EXPECT_EQ(info.frames, c.frames);
    EXPECT_EQ(info.rate, c.rate);
    EXPECT_EQ(info.colourDepth, c.depth);
    EXPECT_EQ(info.error, "");
}

INSTANTIATE_TEST_SUITE_P(
    Codecs, CAviInfoGenerated,
    testing::Values(AviCase{"bars-mjpeg.avi", "MJPG", 160, 120, 1, 10, 10, 24},
                    AviCase{"bars-cinepak.avi", "CVID; Cinepak Codec Radius Inc.", 160, 120, 1, 10,
                            10, 24},
                    // ffmpeg names MS Video-1 "MSVC", which is not in the name table.
                    AviCase{"bars-msvideo1.avi", "MSVC", 160, 120, 1, 10, 10, 16},
                    // Raw video is stored top-down: a negative height, kept as its low
                    // 16 bits (-120 -> 65416).
                    AviCase{"bars-raw.avi", "Uncompressed", 160, 65416, 1, 10, 10, 24}),
    FileTestName<AviCase>);

// No width or height here: the clips of this table are 160 by 120, and the test has those numbers
// built in.
struct ClipCase {
    const char* file;
    const char* container;
    const char* codec;
    unsigned streams, frames, rate, depth;
};

void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.file;
}

class ClipInfoGenerated : public testing::TestWithParam<ClipCase> {};

// Today's clips say their facts instead of failing as unknown AVI headers.
TEST_P(ClipInfoGenerated, ReadsTheFactsOfTheContainer) {
    const ClipCase& c = GetParam();
    CAviInfo info;
    ASSERT_TRUE(info.ReadFile(Fixture(c.file))) << info.error;
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.error, "");
    EXPECT_EQ(info.container, c.container);
    EXPECT_EQ(info.compression, c.codec);
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.height, 120);
    EXPECT_EQ(info.streams, c.streams);
    EXPECT_EQ(info.frames, c.frames);
    EXPECT_EQ(info.rate, c.rate);
    EXPECT_EQ(info.colourDepth, c.depth);
    // The static call opens the file by itself, without the object filled above, so this checks
    // that both ways of asking agree on the size.
    std::uint16_t w = 0, h = 0;
    ASSERT_TRUE(CAviInfo::GetVideoSize(Fixture(c.file), w, h));
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 120);
}

INSTANTIATE_TEST_SUITE_P(
    Containers, ClipInfoGenerated,
    testing::Values(ClipCase{"bars-h264.mp4", "MP4", "H.264", 1, 10, 10, 24},
                    ClipCase{"bars-h264.mov", "QuickTime", "H.264", 1, 10, 10, 24},
                    ClipCase{"bars-hevc.m4v", "MP4", "HEVC (H.265)", 2, 10, 10, 24},
                    // Matroska states no colour depth, and its frame count
                    // comes from the length and the frame duration.
                    ClipCase{"bars-vp9.webm", "WebM", "VP9", 2, 10, 10, 0},
                    ClipCase{"bars-av1.mkv", "Matroska", "AV1", 1, 10, 10, 0}),
    FileTestName<ClipCase>);

// Cut and damaged containers are refused with a reason, never read past their
// end: a clip cut before its index, a box claiming more than the file, a
// Matroska header alone, nothing at all.
TEST(ClipInfo, RefusesDamagedContainersWithAReason) {
    TempDir dir;
    std::ifstream in(Fixture("bars-h264.mp4"), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration; the empty
    // braces stand for the end-of-stream iterator.
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    // A fixture that could not be opened would give an empty string, and the cut clip would then
    // be refused for the wrong reason.
    ASSERT_GT(whole.size(), 200u);
    // The extension of each name matters as much as the bytes, since the name decides how a file
    // is read. In huge-box.mov the leading size 0x7fffffff claims about 2 GB, while the file has
    // 16 bytes.
    const std::pair<const char*, std::string> cases[] = {
        {"cut.mp4", whole.substr(0, whole.size() / 2)},
        {"huge-box.mov", std::string("\x7f\xff\xff\xffmoov", 8) + "abcdefgh"},
        {"header-only.webm", std::string("\x1a\x45\xdf\xa3\x84\x42\x82\x81w", 9)},
        {"empty.mkv", ""},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        CAviInfo info;
        EXPECT_FALSE(info.ReadFile(dir.Write(name, bytes)));
        EXPECT_FALSE(info.valid);
        EXPECT_FALSE(info.error.empty());
    }
}

// For an MPEG stream the return value tells success and valid stays false, so code that reads both
// kinds of file cannot use valid as its test for a usable size.
TEST(CAviInfo, ReadsTheSizeOfAnMpegStream) {
    CAviInfo info;
    ASSERT_TRUE(info.ReadFile(Fixture("bars.mpeg")));
    EXPECT_EQ(info.width, 160);
    EXPECT_EQ(info.height, 120);
    EXPECT_FALSE(info.valid); // only AVI layouts count as valid
    std::uint16_t w = 0, h = 0;
    ASSERT_TRUE(CAviInfo::GetVideoSize(Fixture("flat.mpeg"), w, h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
}

// Base clip for the hand-made cases. Size, rate and codec are left at the builder's defaults,
// which the tests expect to read back as 64 by 48, 10 and RLE; the 5 is the frame count. Each call
// returns a new builder, so a case can change its copy without touching the next one.
AviBuilder RleClip() {
    AviBuilder avi;
    avi.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    avi.AddBandedRleFrames(5, 4);
    return avi;
}

TEST(CAviInfo, ReadsAHandBuiltRleClip) {
    TempDir dir;
    const std::string path = dir.Write("rle.avi", RleClip().Build());
    CAviInfo info;
    ASSERT_TRUE(info.ReadFile(path));
    EXPECT_EQ(info.compression, "RLE; Microsoft RLE Codec");
    EXPECT_EQ(info.width, 64);
    EXPECT_EQ(info.height, 48);
    EXPECT_EQ(info.frames, 5);
    EXPECT_EQ(info.rate, 10);
    EXPECT_EQ(info.colourDepth, 8);
}

// change is a plain function pointer, so the lambdas in the table must not capture anything. When
// ok is false the test returns before it looks at compression, rate and frames, and their values
// don't matter.
struct HeaderCase {
    const char* name;
    void (*change)(AviBuilder&);
    bool ok;
    const char* compression;
    unsigned rate;
    unsigned frames;
};

void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.name;
}

class CAviInfoHandMade : public testing::TestWithParam<HeaderCase> {};

TEST_P(CAviInfoHandMade, FollowsTheHeaderRules) {
    const HeaderCase& c = GetParam();
    AviBuilder avi = RleClip();
    // The change has to come before Build, which turns the builder's fields into the bytes of the
    // file.
    c.change(avi);
    TempDir dir;
    CAviInfo info;
    EXPECT_EQ(info.ReadFile(dir.Write("clip.avi", avi.Build())), c.ok);
    EXPECT_EQ(info.valid, c.ok);
    // A refused header must leave this exact text, unlike a file that is too short or missing,
    // where the error stays empty.
    if (!c.ok) {
        EXPECT_EQ(info.error, "Unknown file header");
        return;
    }
    EXPECT_EQ(info.compression, c.compression);
    EXPECT_EQ(info.rate, c.rate);
    EXPECT_EQ(info.frames, c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CAviInfoHandMade,
    testing::Values(HeaderCase{"JunkBeforeStreamList",
                               [](AviBuilder& a) { a.junkBeforeStreamList = true; }, false, "", 0,
                               0},
                    HeaderCase{"ScaleZeroGivesRateZero", [](AviBuilder& a) { a.scale = 0; }, true,
                               "RLE; Microsoft RLE Codec", 0, 5},
                    HeaderCase{"RateIsWholeFramesPerSecond",
                               [](AviBuilder& a) {
                                   // 2997 / 100 is 29.97, and the fraction is dropped rather than
                                   // rounded: 29 is expected, not 30.
                                   a.rate = 2997;
                                   a.scale = 100;
                               },
                               true, "RLE; Microsoft RLE Codec", 29, 5},
                    HeaderCase{"CountsKeepTheirLow16Bits",
                               [](AviBuilder& a) { a.totalFrames = 70000; }, true,
                               "RLE; Microsoft RLE Codec", 10, 70000 - 65536},
                    HeaderCase{"UncompressedWithAHandlerIsUnknown",
                               [](AviBuilder& a) {
                                   // With a zero code the handler makes the difference: "DIB "
                                   // gives "Unknown", while the empty handler of the next case
                                   // gives "Uncompressed".
                                   a.compression = 0;
                                   a.handler = "DIB ";
                               },
                               true, "Unknown", 10, 5},
                    HeaderCase{"UncompressedWithoutHandler",
                               [](AviBuilder& a) {
                                   a.compression = 0;
                                   a.handler = "";
                               },
                               true, "Uncompressed", 10, 5},
                    HeaderCase{"LowerCaseCinepakCode",
                               [](AviBuilder& a) { a.compression = AviBuilder::FourCC("cvid"); },
                               true, "CVID; Cinepak Codec Radius Inc.", 10, 5},
                    HeaderCase{"CodeOutsideTheLetterRangeTakesTheHandler",
                               [](AviBuilder& a) {
                                   // 0xC8 is 200 in the lowest byte, which is the code's first
                                   // character in the file. That lies outside the 48 to 127 taken
                                   // as text, so the handler "iv50" is used and then looked up
                                   // without regard to case.
                                   a.compression = 0xC8;
                                   a.handler = "iv50";
                               },
                               true, "IV50; Indeo Codec 5.10 by Intel", 10, 5}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

// The name decides how a file is read; the path test is on a lower-cased copy
// and anywhere after the first character.
TEST(CAviInfo, ChoosesTheReaderByName) {
    TempDir dir;
    const std::string avi = RleClip().Build();
    const std::string mpeg = testing_support::ReadWholeFile(Fixture("bars.mpeg"));
    struct {
        const char* name;
        // References, so that the clips are not copied for each row; avi and mpeg must therefore
        // outlive the table.
        const std::string& bytes;
        bool ok;
    } cases[] = {
        {"clip.AVI", avi, true},   {"clip.avi.bak", avi, true},
        {"clip.bin", avi, false},  {"Clip.MPEG", mpeg, true},
        {"clip.mpg", mpeg, false}, {"clip.mpeg.avi", mpeg, false}, // the AVI test comes first
    };
    // "clip.avi.bak" passes because the match need not be at the end. "clip.mpeg.avi" holds good
    // MPEG bytes but goes to the AVI reader, which refuses them.
    for (const auto& c : cases) {
        CAviInfo info;
        EXPECT_EQ(info.ReadFile(dir.Write(c.name, c.bytes)), c.ok) << c.name;
    }
}

TEST(CAviInfo, ShortOrMissingFilesFailWithoutAnErrorText) {
    TempDir dir;
    // The start of a good AVI file, cut inside its headers, so what fails here is the length and
    // not the content.
    const std::string header = RleClip().Build().substr(0, 243);
    // The seven MPEG bytes already spell 160 by 120 (0x0a 0x00 0x78), yet the file is refused; the
    // size test below writes eight. Their length is passed explicitly because the text starts with
    // zero bytes. A folder with a video's name has to fail like a missing file.
    for (const std::string& path :
         {dir.Write("x.avi", std::string(100, 'R')), dir.Write("short.avi", header),
          dir.Write("short.mpeg", std::string("\0\0\1\xb3\x0a\x00\x78", 7)), dir / "missing.avi",
          dir.MakeFolder("folder.avi")}) {
        CAviInfo info;
        EXPECT_FALSE(info.ReadFile(path)) << path;
        EXPECT_EQ(info.error, "") << path;
        EXPECT_FALSE(info.valid);
    }
}

TEST(CAviInfo, MpegSizeMustBeBelow1024By768) {
    // Both limits are exclusive, each tested with the other side in range, and a zero on either
    // side is refused too.
    struct {
        unsigned width, height;
        bool ok;
    } cases[] = {{1024, 576, false}, {1023, 767, true}, {640, 768, false},
                 {0, 240, false},    {320, 0, false},   {352, 288, true}};
    TempDir dir;
    for (const auto& c : cases) {
        // Without the length the string would end at its first zero byte and be empty.
        std::string bytes("\0\0\1\xb3", 4);
        // Width and height are 12 bits each, packed into three bytes. For 352 by 288, that is
        // 0x160 and 0x120, the bytes are 0x16, 0x01 and 0x20; the middle one holds the low four
        // bits of the width and the high four of the height.
        bytes.push_back(static_cast<char>(c.width >> 4));
        bytes.push_back(static_cast<char>(((c.width & 0xF) << 4) | (c.height >> 8)));
        bytes.push_back(static_cast<char>(c.height & 0xFF));
        bytes.push_back('\x13');
        CAviInfo info;
        EXPECT_EQ(info.ReadFile(dir.Write("size.mpeg", bytes)), c.ok) << c.width << "x" << c.height;
        // The size is stored even when it is refused, so after a failed read these fields can hold
        // an unusable value.
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
    }
}

TEST(CAviInfo, CompressionTextRules) {
    using std::string_view;
    // Views with an explicit length hold the one-byte codes. Code 1 gives "RLE" whatever the
    // handler, and text codes run from 48 up to 127: 0x7f is kept, 0x80 takes the handler. The
    // literals are split after the escape because "abc" would otherwise be read as more hex
    // digits.
    struct {
        string_view compression, handler;
        const char* text;
    } cases[] = {
        {"", "", "Uncompressed"},
        {"", "DIB ", "Unknown"},
        {string_view("\1", 1), "mrle", "RLE"},
        {"MJPG", "mjpg", "MJPG"},
        {"0abc", "xyzw", "0abc"}, // 48 is the first code taken as text
        {"\x7f"
         "abc",
         "xyzw",
         "\x7f"
         "abc"},
        {"/abc", "hndl", "hndl"}, // 47 takes the handler
        {"\x80"
         "abc",
         "hndl", "hndl"},
        {string_view("\2", 1), "", ""}, // no handler either: no text at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAviInfo::CompressionText(c.compression, c.handler), c.text) << c.text;
}

TEST(CAviInfo, CodecDisplayNames) {
    // Names in the table match in either case and with a trailing blank ("rle "); a text that is
    // not found, such as "IV41" or the empty one, comes back unchanged.
    struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"CVID", "CVID; Cinepak Codec Radius Inc."},
        {"cvid", "CVID; Cinepak Codec Radius Inc."},
        {"IV31", "IV31; Indeo Codec R3.1 by Intel"},
        {"iv32", "IV32; Indeo Codec R3.2 by Intel"},
        {"IV50", "IV50; Indeo Codec 5.10 by Intel"},
        {"RLE", "RLE; Microsoft RLE Codec"},
        {"rle ", "RLE; Microsoft RLE Codec"},
        {"CRAM", "CRAM; Microsoft Video 1"},
        {"MSVC", "MSVC"},
        {"IV41", "IV41"},
        {"", ""},
        {"Uncompressed", "Uncompressed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAviInfo::CodecDisplayName(c.text), c.shown) << c.text;
}

} // namespace
