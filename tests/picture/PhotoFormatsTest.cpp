// Today's photo formats through the picture loader: each fixture is the same
// 40 x 30 picture with a colour in each quarter, so a turn or a mirror shows.

#include "picture/CPicture.h"
#include "picture/PictureDecoder.h"
#include "picture/core/PictureFormat.h"
#include "tests/picture/PictureTestSupport.h"
#include "tests/support/TempDir.h"

#include <algorithm>

namespace {

using picture_test::ColourNear;
using picture_test::Fixture;
using picture_test::ReadBytes;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);
const QColor kBlack(0, 0, 0);

struct PhotoCase {
    const char* name;
    picture::PictureFormat format;
    int width;
    int height;
    /// Colours at the top left, top right, bottom left, bottom right.
    QColor corners[4];
};

// Upright 40 x 30: red, blue / green, black. Turned a quarter clockwise
// (EXIF Orientation 6) it is 30 x 40: green, red / black, blue.
const PhotoCase kPhotos[] = {
    {"quad.png", picture::PictureFormat::Png, 40, 30, {kRed, kBlue, kGreen, kBlack}},
    {"quad.webp", picture::PictureFormat::Webp, 40, 30, {kRed, kBlue, kGreen, kBlack}},
    // An animation is shown as its first frame where a still is needed.
    {"animated.webp", picture::PictureFormat::Webp, 40, 30, {kRed, kBlue, kGreen, kBlack}},
    {"quad.tif", picture::PictureFormat::Tiff, 40, 30, {kRed, kBlue, kGreen, kBlack}},
    {"quad.heic", picture::PictureFormat::Heic, 40, 30, {kRed, kBlue, kGreen, kBlack}},
    {"quad.avif", picture::PictureFormat::Avif, 40, 30, {kRed, kBlue, kGreen, kBlack}},
    {"quad.jxl", picture::PictureFormat::Jxl, 40, 30, {kRed, kBlue, kGreen, kBlack}},
    // A HEIC's rotation is its own (irot), applied by its decoder; the EXIF
    // Orientation copied into it must not turn it once more.
    {"exif6.heic", picture::PictureFormat::Heic, 40, 30, {kRed, kBlue, kGreen, kBlack}},
    // JPEG XL keeps the orientation in its header, and its decoder turns it.
    {"exif6.jxl", picture::PictureFormat::Jxl, 30, 40, {kGreen, kRed, kBlack, kBlue}},
    // A camera RAW shows its JPEG preview, turned by the RAW's own orientation.
    {"raw-quad.dng", picture::PictureFormat::CameraRaw, 40, 30, {kRed, kBlue, kGreen, kBlack}},
    {"raw-exif6.dng", picture::PictureFormat::CameraRaw, 30, 40, {kGreen, kRed, kBlack, kBlue}},
};

class DecodesPhoto : public ::testing::TestWithParam<PhotoCase> {};

TEST_P(DecodesPhoto, SizeCornersAndOrientation) {
    const PhotoCase& c = GetParam();
    const std::string bytes = ReadBytes(Fixture(std::string("formats/") + c.name));
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    EXPECT_EQ(picture::SniffPictureFormat(data, bytes.size()), c.format);

    picture::CPicture picture;
    ASSERT_TRUE(picture.Load(Fixture(std::string("formats/") + c.name))) << picture.lastError();
    EXPECT_EQ(picture.width(), c.width);
    EXPECT_EQ(picture.height(), c.height);
    const QImage& image = picture.image();
    ASSERT_EQ(image.size(), QSize(c.width, c.height));
    // A few pixels in from each corner: lossy formats blur the edges.
    const int right = c.width - 3;
    const int bottom = c.height - 3;
    EXPECT_TRUE(ColourNear(image, 2, 2, c.corners[0], 60));
    EXPECT_TRUE(ColourNear(image, right, 2, c.corners[1], 60));
    EXPECT_TRUE(ColourNear(image, 2, bottom, c.corners[2], 60));
    EXPECT_TRUE(ColourNear(image, right, bottom, c.corners[3], 60));

    // The header alone gives the size the layout will use (HEIF and JPEG XL
    // upright, as their decoders turn them).
    const auto size = picture::ReadPictureSize(data, bytes.size(), {});
    ASSERT_TRUE(size);
    if (c.format == picture::PictureFormat::Heic || c.format == picture::PictureFormat::Avif ||
        c.format == picture::PictureFormat::Jxl) {
        EXPECT_EQ(*size, (picture::PixelSize{c.width, c.height}));
    }

    // Decoded for a smaller drawing, at that size with the full size kept.
    picture::DecodeRequest small;
    small.hint = {c.width / 2, c.height / 2};
    const picture::DecodedPicture half = picture::DecodePicture(data, bytes.size(), small);
    ASSERT_TRUE(half.ok());
    EXPECT_EQ(half.full, (picture::PixelSize{c.width, c.height}));
    EXPECT_EQ(half.image.size(), QSize(c.width / 2, c.height / 2));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DecodesPhoto, ::testing::ValuesIn(kPhotos),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// A file cut short or with its inside garbled is refused, with the format's
// name and the decoder's words where the decoder gave them.
TEST(PhotoRefusals, SayWhichFormatFailedAndWhy) {
    struct Case {
        const char* name;
        std::size_t keep; // bytes kept; 0 keeps them all and garbles the middle
        const char* begins;
    };
    const Case cases[] = {
        {"quad.heic", 200, "a HEIC file that could not be decoded: "},
        {"quad.avif", 0, "an AVIF file that could not be decoded"},
        {"quad.heic", 600, "a HEIC file that could not be decoded"},
        {"quad.jxl", 20, "a JPEG XL file that could not be decoded"},
        {"exif6.jxl", 0, "a JPEG XL file that could not be decoded"},
        {"quad.webp", 30, "a WebP file that could not be decoded"},
        {"quad.png", 60, "a PNG file that could not be decoded"},
        // Its preview garbled: the sensor stand-in is no picture to show instead.
        {"raw-quad.dng", 0, "a camera RAW file that could not be decoded: its preview is damaged"},
    };
    for (const Case& c : cases) {
        std::string bytes = ReadBytes(Fixture(std::string("formats/") + c.name));
        if (c.keep)
            bytes.resize(c.keep);
        else
            for (std::size_t i = bytes.size() * 2 / 3; i < bytes.size(); ++i)
                bytes[i] = static_cast<char>(0xA5 ^ i);
        testing_support::TempDir dir;
        picture::CPicture picture;
        EXPECT_FALSE(picture.Load(dir.Write(c.name, bytes))) << c.name;
        EXPECT_EQ(picture.lastError().rfind(c.begins, 0), 0u)
            << c.name << " said: " << picture.lastError();
    }
}

// The brands of an ISO media file decide between HEIC and AVIF; a file of
// other brands (an MP4 clip) is no picture.
TEST(PhotoSniffing, IsoMediaBrands) {
    auto ftyp = [](const char* major, const char* compatible) {
        std::string box("\0\0\0\x18", 4);
        box += "ftyp";
        box += major;
        box += std::string("\0\0\0\0", 4);
        box += compatible;
        box += "isom";
        return box + std::string(16, '\0');
    };
    const std::pair<std::string, picture::PictureFormat> cases[] = {
        {ftyp("heic", "mif1"), picture::PictureFormat::Heic},
        {ftyp("mif1", "avif"), picture::PictureFormat::Avif},
        {ftyp("avis", "msf1"), picture::PictureFormat::Avif},
        {ftyp("mif1", "miaf"), picture::PictureFormat::Heic},
        {ftyp("isom", "mp41"), picture::PictureFormat::Unknown},
        {ftyp("qt  ", "qt  "), picture::PictureFormat::Unknown},
    };
    for (const auto& [bytes, format] : cases)
        EXPECT_EQ(picture::SniffPictureFormat(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size()),
                  format)
            << bytes.substr(8, 4);
}

} // namespace
