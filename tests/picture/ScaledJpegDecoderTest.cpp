// The thumbnails' JPEG decoder against the show's own loader: same sizes,
// roughly the same pixels, the same refusals.

#include "tests/picture/PictureTestSupport.h"

#include "picture/PictureDecoder.h"
#include "picture/core/PictureWorker.h"
#include "picture/core/ScaledJpegDecoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using picture_test::ColourNear;
using picture_test::Quarters;

// Quality 95 keeps compression errors small, so that the colour tolerances below measure the
// decoder and not the encoder.
Bytes Jpeg(const QImage& image, bool progressive = false) {
    return picture_test::JpegBytes(image, 95, progressive);
}

Bytes FileBytes(const std::string& name) {
    const std::string bytes = picture_test::ReadBytes(picture_test::Fixture(name));
    return Bytes(bytes.begin(), bytes.end());
}

/// The frame header's component count: proves a fixture is what it claims.
int Components(const Bytes& jpeg) {
    // Starts behind the two-byte start marker and hops from segment to segment. Each has FF, the
    // marker, then a big-endian length that counts its own two bytes but not the marker, hence the
    // step of 2 + length. C0 is a baseline frame and C2 a progressive one; precision, height and
    // width fill offsets 4 to 8, so the component count is at 9. The result is 0 when neither
    // frame is found.
    for (std::size_t at = 2; at + 10 < jpeg.size();) {
        const std::uint8_t marker = jpeg[at + 1];
        if (marker == 0xC0 || marker == 0xC2)
            return jpeg[at + 9];
        at += 2 + (std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3]);
    }
    return 0;
}

QImage AsImage(const picture::ScaledJpeg& decoded) {
    // This QImage constructor only borrows the pixels; copy() makes the result own them, so it may
    // outlive the decoded data.
    return QImage(reinterpret_cast<const uchar*>(decoded.rgb.data()), decoded.width, decoded.height,
                  decoded.width * 4, QImage::Format_RGB32)
        .copy();
}

TEST(ScaledJpegDecoder, ScaleIsTheSmallestThatCoversTheThumbnail) {
    struct Case {
        int width, height, minLongSide, eighths;
    };
    // The long side times eighths / 8, rounded up, must reach minLongSide. For 600 x 400 and 176,
    // two eighths give 150, too few, and three give 225. When even the full size falls short the
    // answer stays at 8, as nothing is ever enlarged.
    for (const Case& c : {
             Case{6000, 4000, 128, 1}, // 750 x 500
             Case{4000, 6000, 256, 1},
             Case{1024, 1024, 128, 1}, // exactly 128
             Case{1023, 10, 128, 1},   // rounded up by libjpeg: 128
             Case{1000, 500, 128, 2},  // 1/8 gives 125
             Case{600, 400, 88, 2},    // 1/8 gives 75
             Case{600, 400, 176, 3},   // 225
             Case{100, 50, 128, 8},    // smaller than asked: whole
             Case{40, 30, 88, 8},
         })
        EXPECT_EQ(picture::JpegScaleEighths(c.width, c.height, c.minLongSide), c.eighths)
            << c.width << "x" << c.height << " for " << c.minLongSide;
}

// Each kind of JPEG decodes scaled, and looks like the show's loader's picture
// of the same size at the centre of every quarter.
TEST(ScaledJpegDecoder, EveryKindMatchesTheShowLoader) {
    struct Case {
        const char* name;
        std::function<Bytes()> bytes;
        int components;
        int minLongSide;
        QSize decoded;
    };
    // The sizes follow from the scale rule: 400 x 640 for 128 gives 80 on the long side at 1/8, so
    // 2/8 is taken and yields 100 x 160.
    const std::vector<Case> cases = {
        {"baseline", [] { return Jpeg(Quarters(600, 400)); }, 3, 128, {150, 100}},
        {"progressive", [] { return Jpeg(Quarters(600, 400), true); }, 3, 128, {150, 100}},
        {"grey",
         [] { return Jpeg(Quarters(600, 400, QImage::Format_Grayscale8)); },
         1,
         88,
         {150, 100}},
        {"portrait", [] { return Jpeg(Quarters(400, 640)); }, 3, 128, {100, 160}},
        {"small", [] { return Jpeg(Quarters(60, 40)); }, 3, 128, {60, 40}},
        // CMYK as Adobe stores it, red left and blue right (committed fixture).
        {"cmyk", [] { return FileBytes("cmyk.jpg"); }, 4, 88, {40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.bytes();
        // Without this check a fixture saved as plain three-component colour would pass and leave
        // the grey or CMYK path untested.
        ASSERT_EQ(Components(bytes), c.components);
        const auto decoded = picture::DecodeScaledJpeg(bytes.data(), bytes.size(), c.minLongSide);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(QSize(decoded->width, decoded->height), c.decoded);
        const QImage ours = AsImage(*decoded);

        // The hint asks the show's loader for the same reduced size, so the two images can be
        // compared pixel by pixel.
        picture::DecodeRequest request;
        request.hint = {c.decoded.width(), c.decoded.height()};
        const picture::DecodedPicture shown =
            picture::DecodePicture(bytes.data(), bytes.size(), request);
        ASSERT_TRUE(shown.ok());
        EXPECT_EQ(QSize(decoded->storedWidth, decoded->storedHeight),
                  QSize(shown.full.width, shown.full.height));
        ASSERT_EQ(shown.image.size(), ours.size());
        // For 150 x 100 these are (37, 25), (37, 75), (112, 25) and (112, 75), well away from the
        // edges between quarters, where scaling mixes colours.
        for (const double fx : {0.25, 0.75})
            for (const double fy : {0.25, 0.75}) {
                const int x = static_cast<int>(ours.width() * fx);
                const int y = static_cast<int>(ours.height() * fy);
                EXPECT_TRUE(ColourNear(ours, x, y, shown.image.pixelColor(x, y), 30))
                    << "at " << x << "," << y;
            }
    }
}

// The decoder keeps the stored orientation; the caller turns the picture.
TEST(ScaledJpegDecoder, ExifOrientationIsLeftToTheCaller) {
    const Bytes bytes = FileBytes("rotated6.jpg");
    const auto decoded = picture::DecodeScaledJpeg(bytes.data(), bytes.size(), 88);
    ASSERT_TRUE(decoded);
    const QImage ours = AsImage(*decoded);
    // A turned picture would be 30 x 40. As 40 is below the 88 asked for, it is decoded whole.
    ASSERT_EQ(ours.size(), QSize(40, 30));
    EXPECT_TRUE(ColourNear(ours, 5, 15, Qt::red));
    EXPECT_TRUE(ColourNear(ours, 35, 15, Qt::blue));
}

TEST(ScaledJpegDecoder, DamagedBytesAreRefused) {
    const Bytes whole = Jpeg(Quarters(600, 400));
    const Bytes progressive = Jpeg(Quarters(600, 400), true);
    // Takes its bytes by value, so the originals stay complete for the other cases.
    auto cut = [](Bytes bytes, std::size_t keep) {
        bytes.resize(keep);
        return bytes;
    };
    // A frame claiming 40,000 x 40,000 pixels: refused before memory is taken.
    Bytes huge = whole;
    // The same walk over the segments as in Components, here to reach height and width. 0x9C40 is
    // 40,000; only the header changes, so the claim of 1.6 billion pixels is what must be refused.
    for (std::size_t at = 2; at + 9 < huge.size();) {
        if (huge[at + 1] == 0xC0) {
            huge[at + 5] = 0x9C, huge[at + 6] = 0x40; // height
            huge[at + 7] = 0x9C, huge[at + 8] = 0x40; // width
            break;
        }
        at += 2 + (std::size_t{huge[at + 2]} << 8 | huge[at + 3]);
    }
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The cut files still have a readable header. libjpeg by itself only warns about data that
    // ends early and fills in the rest, so the refusal must come from treating that as an error.
    // The empty case may pass a null pointer with length 0.
    const std::vector<Case> cases = {
        {"cut in the scan", cut(whole, whole.size() * 2 / 3)},
        {"end marker missing", cut(whole, whole.size() - 2)},
        {"progressive cut between scans", cut(progressive, progressive.size() / 2)},
        {"header only", cut(whole, 200)},
        {"not a JPEG", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"empty", Bytes{}},
        {"beyond the pixel limit", huge},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(picture::DecodeScaledJpeg(c.bytes.data(), c.bytes.size(), 128)) << c.name;
        // The show's loader refuses each of them too.
        EXPECT_FALSE(picture::DecodePicture(c.bytes.data(), c.bytes.size(), {}).ok()) << c.name;
    }
}

} // namespace

// A decode running on the pool for a picture nobody wants any more stops
// before its last row; the same decode wanted, or off the pool, finishes.
TEST(ScaledJpegDecoder, ADecodeOnThePoolStopsWhenItIsCancelled) {
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const Bytes jpeg = Jpeg(image);
    EXPECT_FALSE(picture::PictureWorkCancelled());
    EXPECT_TRUE(
        picture::DecodeScaledJpeg(jpeg.data(), jpeg.size(), 640, picture::JpegDetail::Fine));
    for (const bool cancel : {false, true}) {
        picture::PictureWorker pool(1);
        std::promise<void> started;
        std::promise<void> go;
        std::shared_future<void> goSignal = go.get_future().share();
        std::atomic<int> decoded{-1};
        bool delivered = false;
        const auto ticket = pool.Submit(
            picture::PicturePriority::OnScreen, {},
            [&](const std::atomic<bool>& cancelled) {
                started.set_value();
                goSignal.wait();
                // The flag the decoder reads is the one this job was handed.
                EXPECT_EQ(picture::PictureWorkCancelled(), cancelled.load());
                decoded = picture::DecodeScaledJpeg(jpeg.data(), jpeg.size(), 640,
                                                    picture::JpegDetail::Fine)
                              ? 1
                              : 0;
                return picture::PictureWorker::Result();
            },
            [&](const picture::PictureWorker::Result&) { delivered = true; });
        started.get_future().wait();
        if (cancel)
            std::thread([&] { pool.Cancel(ticket); }).join();
        go.set_value();
        pool.WaitIdle();
        EXPECT_EQ(decoded.load(), cancel ? 0 : 1) << cancel;
        EXPECT_EQ(delivered, !cancel) << cancel;
    }
}
