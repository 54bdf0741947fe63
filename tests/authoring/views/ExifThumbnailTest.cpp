/*
 * Checks the reader that finds frame size, orientation and embedded preview in a JPEG's first
 * bytes, and the rule that decides whether that preview may stand in for the picture. The files
 * are put together in memory: a bare frame, with an EXIF segment inserted where a test needs one.
 * The reader copies nothing out but gives the preview as an offset and a length into the bytes it
 * was handed, so the tests check those against the same buffer.
 */
#include "ExifFixture.h"

#include "authoring/core/ExifThumbnail.h"

#include <gtest/gtest.h>

namespace authoring {
namespace {

using views_test::Bytes;
using views_test::ExifSegment;
using views_test::FrameOnly;
using views_test::WithSegment;

TEST(JpegHeader, FrameSizeWithoutExif) {
    const Bytes jpeg = FrameOnly(6000, 4000);
    const auto header = ReadJpegHeader(jpeg.data(), jpeg.size());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 6000);
    EXPECT_EQ(header->height, 4000);
    // Without an EXIF block the orientation falls back to 1, upright, and a length of 0 stands for
    // no preview.
    EXPECT_EQ(header->orientation, 1);
    EXPECT_EQ(header->previewLength, 0u);
}

TEST(JpegHeader, PreviewAndOrientationInBothByteOrders) {
    const Bytes preview = FrameOnly(160, 107);
    for (const bool little : {false, true}) {
        const Bytes jpeg = WithSegment(FrameOnly(6000, 4000), ExifSegment(6, preview, little));
        const auto header = ReadJpegHeader(jpeg.data(), jpeg.size());
        ASSERT_TRUE(header) << little;
        EXPECT_EQ(header->orientation, 6);
        // A wrong length ends the test here, before iterators are built from the offset. The
        // offset counts from the start of the file, not of the TIFF block: 2 bytes of start
        // marker, 10 of segment header and 56 of TIFF data put this preview at 68.
        ASSERT_EQ(header->previewLength, preview.size());
        EXPECT_EQ(Bytes(jpeg.begin() + static_cast<long>(header->previewOffset),
                        jpeg.begin() + static_cast<long>(header->previewOffset + preview.size())),
                  preview);
        // The preview is a complete JPEG of its own, so the same reader can measure it.
        const auto inner =
            ReadJpegHeader(jpeg.data() + header->previewOffset, header->previewLength);
        ASSERT_TRUE(inner);
        EXPECT_EQ(inner->width, 160);
        EXPECT_EQ(inner->height, 107);
    }
}

TEST(JpegHeader, UnknownOrientationCountsAsUpright) {
    // EXIF defines orientations 1 to 8, so 9 is the first value above the range.
    const Bytes jpeg = WithSegment(FrameOnly(100, 100), ExifSegment(9, {}));
    const auto header = ReadJpegHeader(jpeg.data(), jpeg.size());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->orientation, 1);
}

// Every cut of a valid file either fails or gives a preview inside the bytes
// given: the reader never looks past the end.
TEST(JpegHeader, CutFilesNeverPointOutside) {
    // 17 bytes of frame and 83 of segment make 100, so the loop tries every length from 0 to 99.
    const Bytes full = WithSegment(FrameOnly(6000, 4000), ExifSegment(1, FrameOnly(160, 107)));
    for (std::size_t size = 0; size < full.size(); ++size) {
        // Copied into a vector of its own, so the bytes cut off are really gone and not merely
        // beyond the size passed in.
        const Bytes cut(full.begin(), full.begin() + static_cast<long>(size));
        const auto header = ReadJpegHeader(cut.data(), cut.size());
        if (header) {
            EXPECT_LE(header->previewOffset + header->previewLength, cut.size()) << size;
        }
    }
}

TEST(JpegHeader, DamagedDirectoriesGiveNoPreview) {
    Bytes segment = ExifSegment(1, FrameOnly(160, 107));
    // IFD1's preview offset (big-endian) points far past the block.
    const std::size_t previewOffsetField = 10 + 8 + 2 + 12 + 4 + 2 + 8;
    // Index 46 is made up of 10 for the segment header, 8 for the TIFF header, 2 + 12 + 4 for
    // IFD0, 2 for IFD1's count and 8 to reach the first entry's value. The offset 56 turns into
    // 0x7F000038. The frame size must still be read; only the preview is dropped.
    segment[previewOffsetField] = 0x7F;
    const Bytes jpeg = WithSegment(FrameOnly(6000, 4000), segment);
    const auto header = ReadJpegHeader(jpeg.data(), jpeg.size());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->previewLength, 0u);
}

TEST(JpegHeader, NotAJpeg) {
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
    EXPECT_FALSE(ReadJpegHeader(gif.data(), gif.size()));
    EXPECT_FALSE(ReadJpegHeader(nullptr, 0));
}

struct PreviewCase {
    // Also becomes the end of the test's name, so it may hold only letters, digits and underscores
    // and must not occur twice.
    const char* name;
    int pictureWidth, pictureHeight, previewWidth, previewHeight, orientation;
    bool used;
    // Side of the square the thumbnail has to fill, in pixels; rows leave it out unless they are
    // about a dense screen.
    int box = 88;
};

class PreviewRule : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(PreviewRule, Decides) {
    const PreviewCase& c = GetParam();
    EXPECT_EQ(UseEmbeddedPreview(c.pictureWidth, c.pictureHeight, c.previewWidth, c.previewHeight,
                                 c.orientation, c.box),
              c.used);
}

// A preview must have nearly the picture's shape and be large enough for the box. 6000 x 4000 is
// 1.5 and 160 x 107 is 1.495, which passes; 160 x 120 is 1.33, so it carries bars and is refused.
// The limit of 2 percent lets 102 x 100 through for a square and stops 103 x 100. Shapes are
// compared as stored, before any turning, so with orientation 6 a preview of 107 x 160 fails. A
// preview as large as the picture itself passes even when smaller than the box.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewRule,
    ::testing::Values(PreviewCase{"matching3to2", 6000, 4000, 160, 107, 1, true},
                      PreviewCase{"matchingSquare", 1000, 1000, 120, 120, 1, true},
                      PreviewCase{"barsOf4to3", 6000, 4000, 160, 120, 1, false},
                      PreviewCase{"justWithin2Percent", 1000, 1000, 102, 100, 1, true},
                      PreviewCase{"justOver2Percent", 1000, 1000, 103, 100, 1, false},
                      PreviewCase{"tooSmall", 6000, 4000, 87, 58, 1, false},
                      PreviewCase{"exactly88", 6000, 4000, 88, 59, 1, true},
                      PreviewCase{"rotatedBoth", 6000, 4000, 160, 107, 6, true},
                      PreviewCase{"previewNotRotated", 6000, 4000, 107, 160, 6, false},
                      PreviewCase{"emptyPreview", 6000, 4000, 0, 0, 1, false},
                      // A dense screen's 176-pixel box is not filled by a 160 preview.
                      PreviewCase{"tooSmallForDenseScreen", 6000, 4000, 160, 107, 1, false, 176},
                      PreviewCase{"fillsDenseScreen", 6000, 4000, 256, 171, 1, true, 176},
                      PreviewCase{"smallPictureWholePreview", 120, 80, 120, 80, 1, true, 176}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace authoring
