// Thumbnails of today's photo formats: each fixture reduced the right way up
// with its quarters where they belong, a HEIC's embedded thumbnail used when it
// covers the box (and not when it is too small). The shared cache's part is
// in ThumbnailCacheTest.

#include "ViewsTestSupport.h"

#include "authoring/views/ThumbnailMaker.h"
#include "tests/picture/PictureTestSupport.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/TempDir.h"

#include <libheif/heif.h>

#include <cstring>
#include <memory>

namespace authoring {
namespace {

using namespace views_test;
using picture_test::Fixture;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);
const QColor kBlack(0, 0, 0);

struct FormatCase {
    const char* name;
    QSize size; ///< the thumbnail in a 20-pixel box
    /// Colours at the centres of the top left, top right, bottom left, bottom right quarters.
    QColor quarters[4];
};

// The 40 x 30 fixtures; exif6.jxl is turned upright by its decoder.
const FormatCase kFormats[] = {
    {"quad.png", {20, 15}, {kRed, kBlue, kGreen, kBlack}},
    {"quad.webp", {20, 15}, {kRed, kBlue, kGreen, kBlack}},
    {"animated.webp", {20, 15}, {kRed, kBlue, kGreen, kBlack}},
    {"quad.tif", {20, 15}, {kRed, kBlue, kGreen, kBlack}},
    {"quad.heic", {20, 15}, {kRed, kBlue, kGreen, kBlack}},
    {"quad.avif", {20, 15}, {kRed, kBlue, kGreen, kBlack}},
    {"quad.jxl", {20, 15}, {kRed, kBlue, kGreen, kBlack}},
    {"exif6.heic", {20, 15}, {kRed, kBlue, kGreen, kBlack}},
    {"exif6.jxl", {15, 20}, {kGreen, kRed, kBlack, kBlue}},
};

class FormatThumbnail : public ::testing::TestWithParam<FormatCase>,
                        public testing_support::WithTestApp {};

TEST_P(FormatThumbnail, IsReducedTheRightWayUp) {
    const FormatCase& c = GetParam();
    const QImage thumbnail = MakeThumbnail(Fixture(std::string("formats/") + c.name), {}, 20);
    ASSERT_EQ(thumbnail.size(), c.size);
    const int w = thumbnail.width();
    const int h = thumbnail.height();
    EXPECT_TRUE(ColourNear(thumbnail, w / 4, h / 4, c.quarters[0]));
    EXPECT_TRUE(ColourNear(thumbnail, 3 * w / 4, h / 4, c.quarters[1]));
    EXPECT_TRUE(ColourNear(thumbnail, w / 4, 3 * h / 4, c.quarters[2]));
    EXPECT_TRUE(ColourNear(thumbnail, 3 * w / 4, 3 * h / 4, c.quarters[3]));
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatThumbnail, ::testing::ValuesIn(kFormats),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '.')
                                     ch = '_';
                             return name;
                         });

struct HeifFree {
    void operator()(heif_context* c) const { heif_context_free(c); }
    void operator()(heif_encoder* e) const { heif_encoder_release(e); }
    void operator()(heif_image* i) const { heif_image_release(i); }
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};

// One flat image for the HEVC encoder.
std::unique_ptr<heif_image, HeifFree> FlatImage(int width, int height, QColor colour) {
    heif_image* image = nullptr;
    if (heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image)
            .code != heif_error_Ok)
        return nullptr;
    std::unique_ptr<heif_image, HeifFree> owned(image);
    heif_image_add_plane(image, heif_channel_interleaved, width, height, 8);
    int stride = 0;
    std::uint8_t* rows = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = rows + y * stride + 3 * x;
            pixel[0] = static_cast<std::uint8_t>(colour.red());
            pixel[1] = static_cast<std::uint8_t>(colour.green());
            pixel[2] = static_cast<std::uint8_t>(colour.blue());
        }
    return owned;
}

// A HEIC whose primary picture is red and whose embedded thumbnail is blue,
// so a thumbnail tells which of the two it was made from. libheif's own
// encoder writes it; false when that encoder is not installed.
bool WriteHeicWithThumbnail(const std::string& path, QSize primary, int thumbnailBox) {
    std::unique_ptr<heif_context, HeifFree> context(heif_context_alloc());
    heif_encoder* encoder = nullptr;
    if (heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &encoder).code !=
        heif_error_Ok)
        return false;
    std::unique_ptr<heif_encoder, HeifFree> ownedEncoder(encoder);
    heif_encoder_set_lossy_quality(encoder, 90);
    const auto red = FlatImage(primary.width(), primary.height(), kRed);
    // libheif scales the thumbnail's image into its box, and makes none of an
    // image that already fits: the blue one is as large as the primary.
    const auto blue = FlatImage(primary.width(), primary.height(), kBlue);
    heif_image_handle* master = nullptr;
    if (!red || !blue ||
        heif_context_encode_image(context.get(), red.get(), encoder, nullptr, &master).code !=
            heif_error_Ok)
        return false;
    std::unique_ptr<heif_image_handle, HeifFree> ownedMaster(master);
    heif_image_handle* small = nullptr;
    if (heif_context_encode_thumbnail(context.get(), blue.get(), master, encoder, nullptr,
                                      thumbnailBox, &small)
                .code != heif_error_Ok ||
        small == nullptr)
        return false;
    std::unique_ptr<heif_image_handle, HeifFree> ownedSmall(small);
    return heif_context_write_to_file(context.get(), path.c_str()).code == heif_error_Ok;
}

class HeicThumbnail : public ::testing::Test, public testing_support::WithTestApp {
protected:
    testing_support::TempDir dir;
};

TEST_F(HeicThumbnail, TheEmbeddedThumbnailServesBoxesItCovers) {
    const std::string path = dir / "phone.heic";
    ASSERT_TRUE(WriteHeicWithThumbnail(path, {480, 320}, 160));
    // 88 x 58 is inside the 160-pixel thumbnail: made from it.
    const QImage small = MakeThumbnail(path, {}, 88);
    EXPECT_EQ(small.size(), QSize(88, 58));
    EXPECT_TRUE(ColourNear(small, 44, 29, kBlue)) << "not made from the embedded thumbnail";
    // A 256 box is larger than the thumbnail: the picture itself is decoded.
    const QImage large = MakeThumbnail(path, {}, 256);
    EXPECT_EQ(large.size(), QSize(256, 170));
    EXPECT_TRUE(ColourNear(large, 128, 85, kRed)) << "an embedded thumbnail was blown up";
}

} // namespace
} // namespace authoring
