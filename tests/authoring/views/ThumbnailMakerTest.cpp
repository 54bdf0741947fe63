#include "ViewsTestSupport.h"

#include "authoring/core/ThumbnailRules.h"
#include "authoring/views/ThumbnailMaker.h"
#include "picture/CPicture.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/TempDir.h"

#include <QTransform>

#include <gtest/gtest.h>

namespace authoring {
namespace {

using namespace views_test;

class ThumbnailMakerTest : public ::testing::Test, public testing_support::WithTestApp {
protected:
    /// A photo stored as `stored`, with EXIF `orientation` and a preview of
    /// `previewSize` made from the same stored picture.
    std::string WritePhoto(const std::string& name, const QImage& stored, int orientation,
                           QSize previewSize) {
        const Bytes preview =
            JpegBytes(stored.scaled(previewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return WriteBytes(dir / name,
                          WithSegment(JpegBytes(stored), ExifSegment(orientation, preview)));
    }

    /// The same thumbnail both ways agrees at the centre of each quarter.
    static void ExpectSamePicture(const QImage& a, const QImage& b) {
        ASSERT_EQ(a.size(), b.size());
        for (const double fx : {0.25, 0.75})
            for (const double fy : {0.25, 0.75}) {
                const int x = static_cast<int>(a.width() * fx);
                const int y = static_cast<int>(a.height() * fy);
                EXPECT_TRUE(ColourNear(a, x, y, b.pixelColor(x, y))) << "at " << x << "," << y;
            }
    }

    testing_support::TempDir dir;
};

TEST_F(ThumbnailMakerTest, SizesFromThePicture) {
    struct Case {
        int width, height;
        QSize expected;
    };
    for (const Case& c :
         {Case{300, 600, {44, 88}}, Case{50, 40, {50, 40}}, Case{600, 400, {88, 58}}}) {
        const std::string path = WriteSolid(dir / "p.bmp", c.width, c.height, Qt::darkCyan);
        const QImage thumbnail = MakeThumbnail(path, {});
        EXPECT_EQ(thumbnail.size(), c.expected) << c.width << "x" << c.height;
        EXPECT_TRUE(
            ColourNear(thumbnail, thumbnail.width() / 2, thumbnail.height() / 2, Qt::darkCyan));
    }
}

TEST_F(ThumbnailMakerTest, UnreadablePicturesGiveNothing) {
    EXPECT_TRUE(MakeThumbnail(dir.Write("broken.jpg", "not a picture at all"), {}).isNull());
    EXPECT_TRUE(MakeThumbnail(dir / "missing.jpg", {}).isNull());
}

TEST_F(ThumbnailMakerTest, VideosShowTheBuiltInVideoPicture) {
    // The file itself is never read: every video has the same stand-in.
    const QImage thumbnail = MakeThumbnail(dir.Write("clip.AVI", "RIFF"), {});
    EXPECT_EQ(thumbnail.size(), QSize(88, 88));
}

// Every orientation: the thumbnail from the preview shows what the decoded
// photo shows.
TEST_F(ThumbnailMakerTest, PreviewFollowsEveryOrientation) {
    const QImage stored = Quarters(600, 400);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const std::string path =
            WritePhoto("o" + std::to_string(orientation) + ".jpg", stored, orientation, {150, 100});
        const QImage fromPreview = ThumbnailFromEmbeddedPreview(path);
        ASSERT_FALSE(fromPreview.isNull());
        // Decoded without the preview: the same picture with its EXIF block
        // but no IFD1.
        const std::string plain =
            WriteBytes(dir / ("plain" + std::to_string(orientation) + ".jpg"),
                       WithSegment(JpegBytes(stored), ExifSegment(orientation, {})));
        ASSERT_TRUE(ThumbnailFromEmbeddedPreview(plain).isNull());
        const QImage decoded = MakeThumbnail(plain, {});
        ExpectSamePicture(fromPreview, decoded);
        EXPECT_EQ(MakeThumbnail(path, {}).size(), decoded.size());
    }
}

TEST_F(ThumbnailMakerTest, PreviewsThatDoNotFitAreNotUsed) {
    const QImage stored = Quarters(600, 400);
    struct Case {
        const char* name;
        QSize preview;
    };
    for (const Case& c : {Case{"bars.jpg", {160, 120}}, Case{"small.jpg", {60, 40}}}) {
        const std::string path = WritePhoto(c.name, stored, 1, c.preview);
        EXPECT_TRUE(ThumbnailFromEmbeddedPreview(path).isNull()) << c.name;
        const QImage thumbnail = MakeThumbnail(path, {});
        EXPECT_EQ(thumbnail.size(), QSize(88, 58)) << c.name;
        EXPECT_TRUE(ColourNear(thumbnail, 10, 10, Qt::red)) << c.name;
    }
}

// Photos without a preview take the fast JPEG path: in every orientation,
// baseline or progressive, it gives what the show's own loader gives.
TEST_F(ThumbnailMakerTest, DecodedPhotosMatchTheShowLoader) {
    const QImage stored = Quarters(600, 400);
    for (const bool progressive : {false, true})
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(std::to_string(orientation) + (progressive ? " progressive" : ""));
            const std::string path = WriteBytes(
                dir / ("p" + std::to_string(orientation) + ".jpg"),
                WithSegment(JpegBytes(stored, 95, progressive), ExifSegment(orientation, {})));
            for (const int box : {88, 128, 176}) {
                picture::CPicture shown(QSize(box, box));
                ASSERT_TRUE(shown.Load(path));
                const ThumbnailSize size = ThumbnailSizeFor(shown.width(), shown.height(), box);
                QImage expected;
                ASSERT_TRUE(shown.RenderToBitmap(nullptr, expected, size.width, size.height, {}));
                const QImage made = MakeThumbnail(path, {}, box);
                EXPECT_EQ(made.format(), QImage::Format_RGB32);
                ExpectSamePicture(made, expected);
            }
        }
}

// A photo cut off in copying keeps its intact preview, but must not load.
TEST_F(ThumbnailMakerTest, CutOffPhotoIsNotShownFromItsPreview) {
    const std::string whole = WritePhoto("whole.jpg", Quarters(600, 400), 1, {150, 100});
    Bytes bytes;
    {
        std::ifstream in(whole, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.resize(bytes.size() * 2 / 3);
    const std::string cut = WriteBytes(dir / "cut.jpg", bytes);
    EXPECT_TRUE(ThumbnailFromEmbeddedPreview(cut).isNull());
    EXPECT_TRUE(MakeThumbnail(cut, {}).isNull());
}

} // namespace
} // namespace authoring
