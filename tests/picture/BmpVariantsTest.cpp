// BMP files as common programs write them (tests/data/pictures/bmp, made by
// make-bmp-fixtures.py): every valid variant shows its picture through the
// picture loader, and every broken one is refused.

#include "picture/PictureDecoder.h"
#include "picture/core/BmpDecoder.h"

#include "tests/picture/BmpBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Puts valid, broken and truncated BMP files through DecodePicture, reached by Load, and through
// DecodeBmp directly, so a fault can be tied to one of the two. Fixture turns a name into a path
// in the test data, and Difference compares decoded pixels with a PPM of the same name. The last
// test works in a forked child, because it lowers the hard address-space limit too, which an
// ordinary process cannot raise again.
std::string Fixture(const std::string& name) {
    return std::string(GLIMM_TEST_DATA_DIR) + "/pictures/bmp/" + name;
}

// With the default hint the picture comes at its own size. With a hint such as {8, 8} the image is
// smaller.
picture::DecodedPicture Load(const std::string& bytes, picture::PixelSize hint = {}) {
    picture::DecodeRequest request;
    request.hint = hint;
    return picture::DecodePicture(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                  request);
}

/// The first pixel where the two differ by more than `tolerance` in a channel.
std::string Difference(const QImage& actual, const QImage& expected, int tolerance) {
    // Sizes come first, because pixel() needs coordinates inside both images and the loops below
    // run over the expected one.
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.width()) + "x" + std::to_string(actual.height());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            // Alpha gets no tolerance: each pixel must be fully opaque. With a tolerance of 24, a
            // red of 231 passes against 255 and 230 does not.
            if (std::abs(qRed(a) - qRed(e)) > tolerance ||
                std::abs(qGreen(a) - qGreen(e)) > tolerance ||
                std::abs(qBlue(a) - qBlue(e)) > tolerance || qAlpha(a) != 255)
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                       QColor::fromRgba(a).name(QColor::HexArgb).toStdString() + ", wanted " +
                       QColor::fromRgb(e).name().toStdString();
        }
    }
    // Empty means a match, so EXPECT_EQ against "" prints the first wrong pixel when there is one.
    return {};
}

class BmpVariant : public ::testing::TestWithParam<const char*> {};

TEST_P(BmpVariant, ShowsItsPicture) {
    const std::string name = GetParam();
    const std::string bytes = testing_support::ReadWholeFile(Fixture(name + ".bmp"));
    const QImage expected(QString::fromStdString(Fixture(name + ".ppm")));
    // A PPM that cannot be read gives a null QImage; stopping here keeps a missing fixture from
    // looking like a decoding fault.
    ASSERT_FALSE(expected.isNull()) << name;
    const picture::DecodedPicture loaded = Load(bytes);
    ASSERT_TRUE(loaded.ok()) << name << " is refused";
    EXPECT_EQ(loaded.full, (picture::PixelSize{16, 8})) << name;
    EXPECT_EQ(Difference(loaded.image, expected, 0), "") << name << " through the loader";

    const auto own =
        picture::DecodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(own) << name << " is refused by our reader";
    // QImage wraps the pixels without copying them, so `own` must outlive ownImage. The stride is
    // in bytes: 16 pixels make 64.
    const QImage ownImage(reinterpret_cast<const uchar*>(own->argb.data()), own->width, own->height,
                          own->width * 4, QImage::Format_ARGB32);
    EXPECT_FALSE(own->hasAlpha) << name;
    EXPECT_EQ(Difference(ownImage, expected, 0), "") << name << " through our reader";

    // Shown smaller, as the show window asks: still the four quadrants in place.
    const picture::DecodedPicture small = Load(bytes, {8, 8});
    ASSERT_TRUE(small.ok()) << name;
    // The 16 x 8 picture keeps its proportions inside the 8 x 8 box: the width allows a half, the
    // height a whole, and the smaller factor wins.
    EXPECT_EQ(small.image.size(), QSize(8, 4)) << name;
    // Colours mix where the quadrants meet, and two scalers need not mix them alike, hence the
    // tolerance.
    EXPECT_EQ(Difference(small.image,
                         expected.scaled(8, 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                         24),
              "")
        << name << " scaled";
}

INSTANTIATE_TEST_SUITE_P(Written, BmpVariant,
                         ::testing::Values("rgb24", "rgb24-topdown", "pal8-topdown", "pal4-topdown",
                                           "pal1-topdown", "pal8-short", "rgb16", "bitfields16-565",
                                           "bitfields32-rgbx", "bitfields32-v5-zero-alpha",
                                           "rgb32-junk", "os2v1-pal8", "os2v1-rgb24", "os2v2-pal4",
                                           "os2v2-short-pal8", "rle8-delta-early-end",
                                           "rle4-delta-early-end"),
                         [](const auto& info) {
                             // GoogleTest allows no hyphen in a parameter name, so "rgb24-topdown"
                             // is listed as rgb24_topdown; GetParam still returns the hyphenated
                             // file name.
                             std::string name = info.param;
                             for (char& c : name)
                                 c = c == '-' ? '_' : c;
                             return name;
                         });

TEST(BmpBroken, RefusedWithoutACrash) {
    for (const char* name :
         {"broken-cut-pixels", "broken-rle8-cut", "broken-rle8-topdown", "broken-bits7",
          "broken-bitfields24", "broken-zero-width", "broken-header-past-end", "broken-huge",
          "broken-huge-rle", "broken-offset-past-end"}) {
        const std::string bytes =
            testing_support::ReadWholeFile(Fixture(std::string(name) + ".bmp"));
        // Empty input would be refused as well, and a missing fixture would then pass unnoticed.
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_FALSE(Load(bytes).ok()) << name;
        EXPECT_FALSE(
            picture::DecodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
            << name;
    }
}

TEST(BmpBroken, EveryCutOfAValidFileIsSafe) {
    // Cut anywhere, a file is refused or shows a picture of its own size: never a crash.
    for (const char* name : {"pal8-topdown", "rle8-delta-early-end", "rle4-delta-early-end",
                             "bitfields16-565", "os2v1-pal8"}) {
        const std::string bytes =
            testing_support::ReadWholeFile(Fixture(std::string(name) + ".bmp"));
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            const auto own =
                picture::DecodeBmp(reinterpret_cast<const std::uint8_t*>(bytes.data()), size);
            if (own) {
                // A cut file may still decode, but the buffer must hold all 128 pixels, whatever
                // bytes are missing.
                EXPECT_EQ(own->argb.size(), 16u * 8u) << name << " cut at " << size;
            }
        }
    }
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro tested here, while Clang answers through __has_feature. That query sits in
// an #if of its own, since a compiler without it could not parse the call.
#define GLIMM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLIMM_ADDRESS_SANITIZER 1
#endif
#endif

/// The address space this process holds now, in bytes.
std::size_t AddressSpaceInUse() {
    // The first number in statm is the total program size in pages, hence the multiplication by
    // the page size.
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

TEST(BmpMemory, APictureBeyondTheMemoryThereIsIsRefusedNotFatal) {
#ifdef GLIMM_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than the limit";
#else
    // Within the pixel limit (16384 x 16384 is the most allowed), yet at its
    // full size the picture needs a gigabyte. A child process under an
    // address-space limit of half that must refuse it at full size, decode it
    // at screen size, and live to tell.
    const std::string bytes = bmp_bytes::HugeRle8(16384);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The 512 MiB come on top of what the process already holds, including `bytes`, built
        // before the fork. Full size needs 16384 x 16384 x 4 bytes, 1 GiB, and cannot fit.
        const rlim_t limit = AddressSpaceInUse() + (std::size_t{512} << 20);
        const rlimit space{limit, limit};
        // The flags below add up to 7 at most, so 10 cannot be mistaken for a mix of them.
        if (::setrlimit(RLIMIT_AS, &space) != 0)
            ::_exit(10);
        int code = 0;
        try {
            if (Load(bytes).ok())
                code |= 1;
            // The height limits a square picture in a 1024 x 768 box, so 768 x 768 is expected,
            // while `full` still tells the file's own size.
            const picture::DecodedPicture small = Load(bytes, {1024, 768});
            if (!small.ok() || small.image.size() != QSize(768, 768) ||
                small.full != picture::PixelSize{16384, 16384})
                code |= 2;
        } catch (...) {
            // Nothing may escape into GoogleTest here, or the child would carry on as a second
            // test run.
            code |= 4;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so death by a signal is ruled out
    // first.
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    const int code = WEXITSTATUS(status);
    EXPECT_NE(code, 10) << "no address-space limit could be set";
    EXPECT_EQ(code & 1, 0) << "the full-size picture was decoded beyond the limit";
    EXPECT_EQ(code & 2, 0) << "the screen-size picture was not decoded";
    EXPECT_EQ(code & 4, 0) << "an exception escaped the picture loader";
#endif
}

} // namespace
