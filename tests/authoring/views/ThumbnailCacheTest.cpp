// The desktop's thumbnail cache as the show view uses it: entries written
// where file managers look, read back on the next visit, checked against the
// file, and never made for protected pictures.

#include "ViewFixture.h"

#include "authoring/core/ThumbnailCacheRules.h"
#include "authoring/views/ThumbnailCache.h"
#include "picture/core/PictureGeometry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <atomic>

namespace authoring {
namespace {

using namespace views_test;

class CacheTest : public ViewTest {
protected:
    CacheTest() : cache(dir / "cache/thumbnails") {
        view->SetThumbnailMaker(CachedThumbnailMaker(
            cache, [this](const std::string& path, const std::string& password, int box) {
                ++decoded;
                return MakeThumbnail(path, password, box);
            }));
    }
    int Visit(const std::string& folder) {
        decoded = 0;
        StartFolder(dir / folder);
        EXPECT_TRUE(WaitFinished());
        return decoded.load();
    }
    /// An entry for `path` as another program would write it: current, and
    /// magenta all over.
    void Forge(const std::string& path, const std::string& uri) {
        const std::string entry = cache.EntryPath(path, "normal");
        QDir().mkpath(QFileInfo(QString::fromStdString(entry)).path());
        QImage forged(128, 85, QImage::Format_RGB32);
        forged.fill(Qt::magenta);
        forged.setText("Thumb::URI", QString::fromStdString(uri));
        forged.setText(
            "Thumb::MTime",
            QString::number(
                QFileInfo(QString::fromStdString(path)).lastModified().toSecsSinceEpoch()));
        ASSERT_TRUE(forged.save(QString::fromStdString(entry), "png"));
    }
    static int Mode(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
    }

    ThumbnailCache cache;
    std::atomic<int> decoded{0};
};

TEST(ThumbnailCacheNames, EntryNamedByTheMd5OfTheUri) {
    // The example of the cache's own description.
    const ThumbnailCache cache("/c");
    EXPECT_EQ(cache.EntryPath("/home/jens/photos/me.png", "normal"),
              "/c/normal/c6ee772d9e49320e97ec29a7eb5b1697.png");
    EXPECT_EQ(cache.EntryPath("/home/jens/photos/me.png", "large"),
              "/c/large/c6ee772d9e49320e97ec29a7eb5b1697.png");
}

TEST_F(CacheTest, SecondVisitReadsTheEntriesTheFirstWrote) {
    ShowAt(400, 300);
    const auto pictures = MakePictures("pics", 3, {300, 200});
    EXPECT_EQ(Visit("pics"), 3);
    const auto first = ThumbnailPaths();
    const QImage firstBitmap = view->thumbnails().At(0).bitmap;

    const std::string entry = cache.EntryPath(pictures[0], "normal");
    const QImage written(QString::fromStdString(entry), "png");
    ASSERT_FALSE(written.isNull()) << entry;
    EXPECT_EQ(written.text("Thumb::URI").toStdString(), FileUri(pictures[0]));
    struct stat st {};
    ASSERT_EQ(::stat(pictures[0].c_str(), &st), 0);
    EXPECT_EQ(written.text("Thumb::MTime").toLongLong(), static_cast<long long>(st.st_mtime));
    EXPECT_EQ(written.size(), QSize(128, 85)) << "normal entries are 128 pixels";
    EXPECT_EQ(Mode(entry), 0600);
    EXPECT_EQ(Mode(dir / "cache/thumbnails"), 0700);
    EXPECT_EQ(Mode(dir / "cache/thumbnails/normal"), 0700);

    EXPECT_EQ(Visit("pics"), 0) << "nothing decoded on the second visit";
    EXPECT_EQ(ThumbnailPaths(), first);
    EXPECT_EQ(view->thumbnails().At(0).bitmap.size(), QSize(88, 58));
    EXPECT_TRUE(
        ColourNear(view->thumbnails().At(0).bitmap, 44, 29, firstBitmap.pixelColor(44, 29)));
}

TEST_F(CacheTest, AChangedFileOrAForeignEntryIsMadeAgain) {
    ShowAt(400, 300);
    const auto pictures = MakePictures("pics", 2, {300, 200});
    EXPECT_EQ(Visit("pics"), 2);
    // The first picture changes (a new time); the second's entry names
    // another file, as a hash collision or a moved cache would.
    utimbuf times{1'600'000'000, 1'600'000'000};
    ASSERT_EQ(::utime(pictures[0].c_str(), &times), 0);
    Forge(pictures[1], "file:///elsewhere.jpg");
    EXPECT_EQ(Visit("pics"), 2);
    EXPECT_FALSE(ColourNear(view->thumbnails().At(1).bitmap, 44, 29, Qt::magenta));
    EXPECT_EQ(Visit("pics"), 0) << "both entries were written anew";
}

TEST_F(CacheTest, FailuresAreRecordedAndNotTriedAgain) {
    ShowAt(400, 300);
    MakePictures("pics", 1);
    const std::string broken = dir.Write("pics/z_broken.jpg", "not a picture");
    EXPECT_EQ(Visit("pics"), 2);
    EXPECT_EQ(view->thumbnails().count(), 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(cache.EntryPath(broken, kFailFolder))));
    EXPECT_EQ(Visit("pics"), 0) << "the failure entry is honoured";
    // Repaired: a new time makes the failure entry stale.
    WriteSolid(broken, 30, 30, Qt::red, "JPEG");
    utimbuf times{1'600'000'000, 1'600'000'000};
    ASSERT_EQ(::utime(broken.c_str(), &times), 0);
    EXPECT_EQ(Visit("pics"), 1);
    EXPECT_EQ(view->thumbnails().count(), 2);
}

TEST_F(CacheTest, ProtectedPicturesAndVideosStayOutOfTheCache) {
    ShowAt(400, 300);
    // A protected name holding plain JPEG bytes: still never cached, never
    // read through its EXIF preview.
    const QImage stored = Quarters(600, 400);
    const std::string secret = WriteBytes(
        dir / "pics/secret.xgs",
        WithSegment(JpegBytes(stored), ExifSegment(1, JpegBytes(stored.scaled(150, 100)))));
    const std::string clip = dir.Write("pics/clip.avi", "RIFF");
    Visit("pics");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(cache.EntryPath(secret, "normal"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(cache.EntryPath(secret, kFailFolder))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(cache.EntryPath(clip, "normal"))));
    EXPECT_TRUE(ThumbnailFromEmbeddedPreview(secret).isNull());
}

// The new formats enter the shared cache like JPEGs: the next visit decodes none.
TEST_F(CacheTest, TodaysFormatsAreSharedThroughTheCache) {
    ShowAt(400, 300);
    dir.MakeFolder("pics");
    std::vector<std::string> copies;
    for (const char* name :
         {"quad.png", "quad.webp", "quad.tif", "quad.heic", "quad.avif", "quad.jxl"}) {
        copies.push_back(dir / (std::string("pics/") + name));
        ASSERT_TRUE(QFile::copy(
            QString::fromStdString(picture_test::Fixture(std::string("formats/") + name)),
            QString::fromStdString(copies.back())));
    }
    EXPECT_EQ(Visit("pics"), 6);
    EXPECT_EQ(view->thumbnails().count(), 6);
    for (const std::string& copy : copies)
        EXPECT_TRUE(QFile::exists(QString::fromStdString(cache.EntryPath(copy, "normal")))) << copy;
    EXPECT_EQ(Visit("pics"), 0) << "the second visit read the entries";
    EXPECT_EQ(view->thumbnails().count(), 6);
}

// Another program's entry for a picture the show refuses is not shown: the
// source's limits are checked from its header, as a decode would check them.
TEST_F(CacheTest, EntriesOfPicturesBeyondTheLimitsAreNotTrusted) {
    Bytes bmp(54, 0); // file and info headers of a 24-bit BMP, 30,000 x 30,000
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, 54), put32(10, 54), put32(14, 40), put32(18, 30000), put32(22, 30000);
    bmp[26] = 1, bmp[28] = 24;
    const Bytes photo = JpegBytes(Quarters(300, 200));
    struct Case {
        const char* name;
        Bytes bytes;
        std::uint64_t length; ///< the file's length, past its bytes when larger
        bool shown;
    };
    const std::vector<Case> cases = {
        {"an ordinary photo", photo, photo.size(), true},
        {"a JPEG claiming 40,000 x 40,000", FrameOnly(40000, 40000), 17, false},
        {"a BMP claiming 30,000 x 30,000", bmp, bmp.size(), false},
        {"a file beyond the length limit", photo, picture::kMaxPictureFileBytes + 1, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteBytes(dir / ("p" + std::to_string(++i) + ".jpg"), c.bytes);
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.length)), 0);
        Forge(path, FileUri(path));
        const QImage made = cache.Thumbnail(path, {}, 88, MakeThumbnail);
        EXPECT_EQ(!made.isNull(), c.shown);
        if (c.shown) {
            EXPECT_TRUE(ColourNear(made, 44, 29, Qt::magenta)) << "the entry is used";
        }
    }
}

TEST_F(CacheTest, DenseScreensUseTheLargeEntries) {
    ShowAt(400, 300);
    const auto pictures = MakePictures("pics", 1, {600, 400});
    const QImage made = cache.Thumbnail(pictures[0], {}, 176, MakeThumbnail);
    // Shrunk from the 256-pixel entry: 176 x 116.875.
    EXPECT_EQ(made.size(), QSize(176, 116));
    QImageReader reader(QString::fromStdString(cache.EntryPath(pictures[0], "large")), "png");
    EXPECT_EQ(reader.size(), QSize(256, 170));
}

} // namespace
} // namespace authoring
