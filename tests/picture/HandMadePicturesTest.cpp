// Pictures that other programs write and no Debian tool makes on demand,
// built byte by byte: icon files holding several sizes, bitmaps without their
// file header (as the clipboard saves them), JPEGs with empty comments.
#include "picture/PictureDecoder.h"

#include "tests/picture/HandMadePictures.h"
#include "tests/picture/PictureTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace picture_test;
using picture::PictureRefusal;

// Feeds pictures built in memory to DecodePicture and checks both outcomes: the sizes and corner
// colours of those that must decode, and the PictureRefusal of those that must not.
// JpegWithSegment puts raw bytes in front of the segments the encoder wrote, which gives JPEGs
// with odd lengths near their start. Both tests walk a table of cases, and the first also holds
// ReadPictureSize to the size that decoding reports.
std::vector<std::uint8_t> JpegWithSegment(const std::string& segment) {
    std::vector<std::uint8_t> jpeg = JpegBytes(Quarters(40, 30));
    // The first two bytes are the start marker, FF D8, and must stay in front for the data to
    // count as a JPEG.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// `full` is the size of the picture itself, or of the chosen icon entry, not of the decoded image.
// An empty hint asks for that full size.
struct DecodeCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    picture::PixelSize hint;
    picture::PixelSize full;
    QColor topLeft;
    QColor bottomRight;
};

TEST(HandMadePictures, DecodeAsTheirMakersMadeThem) {
    // The sizes are out of order on purpose, so taking the first or last entry fails, and each
    // colour tells which entry was chosen.
    const std::vector<IconPart> sizes = {{16, Qt::red}, {48, Qt::blue}, {32, Qt::green}};
    const std::vector<std::uint8_t> icon = IconFile(sizes);
    // Drawn at 20, the 16 entry is too small and 32 is the smallest that fills it. At 32 x 100
    // filling the width is enough, so 32 wins again. At 88 none fills a side and the largest, 48,
    // is taken.
    const DecodeCase cases[] = {
        // The smallest icon that fills the drawn size on a side, else the largest.
        {"icon, full size", icon, {}, {48, 48}, Qt::blue, Qt::blue},
        {"icon drawn at 16", icon, {16, 16}, {16, 16}, Qt::red, Qt::red},
        {"icon drawn at 20", icon, {20, 20}, {32, 32}, Qt::green, Qt::green},
        {"icon drawn at 32 x 100", icon, {32, 100}, {32, 32}, Qt::green, Qt::green},
        {"icon as a thumbnail", icon, {88, 88}, {48, 48}, Qt::blue, Qt::blue},
        {"icon in a show window", icon, {800, 600}, {48, 48}, Qt::blue, Qt::blue},
        {"one-size icon", IconFile({{32, Qt::yellow}}), {16, 16}, {32, 32}, Qt::yellow, Qt::yellow},
        {"DIB, 24 bits, bottom-up",
         HeaderlessDib(Quarters(6, 4), 24, false),
         {},
         {6, 4},
         Qt::red,
         Qt::yellow},
        {"DIB, 24 bits, top-down",
         HeaderlessDib(Quarters(6, 4), 24, true),
         {},
         {6, 4},
         Qt::red,
         Qt::yellow},
        {"DIB, 32 bits with masks",
         HeaderlessDib(Quarters(8, 6), 32, false),
         {},
         {8, 6},
         Qt::red,
         Qt::yellow},
        {"DIB shown smaller",
         HeaderlessDib(Quarters(40, 30), 24, false),
         {20, 20},
         {40, 30},
         Qt::red,
         Qt::yellow},
        {"JPEG with an empty comment",
         JpegWithSegment(std::string("\xFF\xFE\x00\x00", 4)),
         {},
         {40, 30},
         Qt::red,
         Qt::yellow},
        {"JPEG with a comment of length 1",
         JpegWithSegment(std::string("\xFF\xFE\x00\x01", 4)),
         {},
         {40, 30},
         Qt::red,
         Qt::yellow},
        {"JPEG with an empty APP1",
         JpegWithSegment(std::string("\xFF\xE1\x00\x00", 4)),
         {},
         {40, 30},
         Qt::red,
         Qt::yellow},
    };
    for (const DecodeCase& c : cases) {
        picture::DecodeRequest request;
        request.hint = c.hint;
        const picture::DecodedPicture decoded =
            picture::DecodePicture(c.bytes.data(), c.bytes.size(), request);
        // Stops at the first refused row, since the checks below need an image.
        ASSERT_TRUE(decoded.ok()) << c.name << ": " << picture::RefusalText(decoded.refusal);
        EXPECT_EQ(decoded.refusal, PictureRefusal::None) << c.name;
        EXPECT_EQ(decoded.full, c.full)
            << c.name << ": " << decoded.full.width << "x" << decoded.full.height;
        // Gets the same request, because with an icon the hint decides which entry's size is the
        // answer.
        const auto size = picture::ReadPictureSize(c.bytes.data(), c.bytes.size(), request);
        ASSERT_TRUE(size.has_value()) << c.name;
        EXPECT_EQ(*size, c.full) << c.name << ": the size read alone differs";
        const QImage& image = decoded.image;
        // Taken from DecodeSizeFor and not from the table, so this checks that the decoder follows
        // that function, not that its rule is right.
        const picture::PixelSize expectedDecoded = picture::DecodeSizeFor(c.full, c.hint);
        EXPECT_EQ(image.size(), QSize(expectedDecoded.width, expectedDecoded.height)) << c.name;
        // Two opposite corners show rows read upside down. The comparison is approximate, because
        // JPEG compression and scaling shift colours a little.
        EXPECT_TRUE(ColourNear(image, 0, 0, c.topLeft)) << c.name;
        EXPECT_TRUE(ColourNear(image, image.width() - 1, image.height() - 1, c.bottomRight))
            << c.name;
    }
}

struct RefusalCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    PictureRefusal refusal;
};

TEST(HandMadePictures, RefusalsSayWhy) {
    std::vector<std::uint8_t> jpeg = JpegBytes(Quarters(40, 30));
    std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2));
    std::vector<std::uint8_t> dib = HeaderlessDib(Quarters(6, 4), 24, false);
    // Rows are padded to 20 bytes, so 10 bytes less leave the last stored row incomplete while the
    // header still states four rows.
    dib.resize(dib.size() - 10);
    const std::string noise(300, 'x');
    // A segment length counts its own two bytes, so 0 is impossible. In a comment or APP1 the test
    // above expects that to be overlooked; in a quantization table, marker FF DB, it is damage, as
    // the picture cannot be decoded without the table.
    const RefusalCase cases[] = {
        {"nothing", {}, PictureRefusal::Empty},
        {"text", std::vector<std::uint8_t>(noise.begin(), noise.end()),
         PictureRefusal::UnknownFormat},
        {"cut-off JPEG", cut, PictureRefusal::Damaged},
        {"JPEG with an empty table", JpegWithSegment(std::string("\xFF\xDB\x00\x00", 4)),
         PictureRefusal::Damaged},
        {"JPEG claiming 65000 x 65000", JpegClaiming(jpeg, 65000, 65000), PictureRefusal::TooLarge},
        {"cut-off DIB", dib, PictureRefusal::Damaged},
    };
    for (const RefusalCase& c : cases) {
        const picture::DecodedPicture decoded =
            picture::DecodePicture(c.bytes.data(), c.bytes.size(), {});
        EXPECT_FALSE(decoded.ok()) << c.name;
        EXPECT_EQ(decoded.refusal, c.refusal)
            << c.name << ": " << picture::RefusalText(decoded.refusal);
    }
}

} // namespace
