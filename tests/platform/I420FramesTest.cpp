// Frames converted for the encoder: colours by BT.709 in the studio range at
// every size (the stream is tagged so), a repeated image converted once and its pixels shared,
// a changed image converted again, sizes whose rows need padding.

#include "platform/video-encoder/I420Frames.h"

#include "platform/video-encoder/GstSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using platform::I420Frames;

struct Yuv {
    int y, u, v;
};

// The Y, U and V of pixel (x, y) of an I420 buffer.
Yuv SampleAt(GstBuffer* buffer, int width, int height, int x, int y) {
    GstVideoInfo info;
    gst_video_info_set_format(&info, GST_VIDEO_FORMAT_I420, width, height);
    GstVideoFrame frame;
    EXPECT_TRUE(gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ));
    auto plane = [&](int p, int px, int py) {
        const auto* row = static_cast<const guint8*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, p)) +
                          py * GST_VIDEO_FRAME_PLANE_STRIDE(&frame, p);
        return static_cast<int>(row[px]);
    };
    const Yuv yuv{plane(0, x, y), plane(1, x / 2, y / 2), plane(2, x / 2, y / 2)};
    gst_video_frame_unmap(&frame);
    return yuv;
}

class I420FramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(platform::gst::Initialise(error)) << error;
    }
    static QImage Solid(int width, int height, QColor colour) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
};

struct ColourCase {
    int width, height;
    QColor colour;
    Yuv expected;
};

TEST_F(I420FramesTest, ColoursAreBt709InTheStudioRangeAtEverySize) {
    // Levels from the BT.709 matrix scaled to 16-235 (Y) and 16-240 (Cb, Cr).
    const ColourCase cases[] = {
        {320, 240, QColor(255, 0, 0), {63, 102, 240}},
        {320, 240, QColor(0, 0, 255), {32, 240, 118}},
        {320, 240, QColor(255, 255, 255), {235, 128, 128}},
        {320, 240, QColor(0, 0, 0), {16, 128, 128}},
        {320, 240, QColor(0, 254, 0), {172, 42, 27}},
        {1920, 1080, QColor(255, 0, 0), {63, 102, 240}},
        {1920, 1080, QColor(0, 255, 0), {173, 42, 26}},
        {1920, 1080, QColor(254, 203, 0), {187, 34, 159}},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.colour.name().toStdString() + " at " + std::to_string(c.width));
        I420Frames frames;
        ASSERT_TRUE(frames.Open(c.width, c.height));
        GstBuffer* buffer = frames.Convert(Solid(c.width, c.height, c.colour));
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(gst_buffer_get_size(buffer), frames.FrameBytes());
        const Yuv got = SampleAt(buffer, c.width, c.height, c.width / 2, c.height / 2);
        EXPECT_LE(std::abs(got.y - c.expected.y), 1) << got.y;
        EXPECT_LE(std::abs(got.u - c.expected.u), 1) << got.u;
        EXPECT_LE(std::abs(got.v - c.expected.v), 1) << got.v;
        gst_buffer_unref(buffer);
    }
}

TEST_F(I420FramesTest, ARepeatedImageIsConvertedOnceAndShared) {
    I420Frames frames;
    ASSERT_TRUE(frames.Open(64, 48));
    QImage still = Solid(64, 48, Qt::white);
    GstBuffer* first = frames.Convert(still);
    const QImage sameImage = still; // what the renderer hands over for each frame
    GstBuffer* second = frames.Convert(sameImage);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(frames.Conversions(), 1);
    EXPECT_NE(first, second) << "each frame needs a buffer of its own for its time";
    EXPECT_EQ(gst_buffer_peek_memory(first, 0), gst_buffer_peek_memory(second, 0));

    // Painting on the image changes it: the next push shows the change.
    still.setPixel(10, 10, qRgb(0, 0, 0));
    GstBuffer* third = frames.Convert(still);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(frames.Conversions(), 2);
    EXPECT_EQ(SampleAt(third, 64, 48, 10, 10).y, 16);
    EXPECT_EQ(SampleAt(second, 64, 48, 10, 10).y, 235) << "a frame already pushed changed";
    gst_buffer_unref(first);
    gst_buffer_unref(second);
    gst_buffer_unref(third);
}

TEST_F(I420FramesTest, RowsWithPaddingKeepTheirLastColumn) {
    // 18 pixels: rows of Y and of U/V are padded to multiples of four.
    // (Columns 16 and 17 share one chroma sample, 14 and 15 another.)
    I420Frames frames;
    ASSERT_TRUE(frames.Open(18, 14));
    QImage image = Solid(18, 14, Qt::black);
    for (int y = 0; y < 14; ++y) {
        image.setPixel(16, y, qRgb(255, 255, 255));
        image.setPixel(17, y, qRgb(255, 255, 255));
    }
    GstBuffer* buffer = frames.Convert(image);
    ASSERT_NE(buffer, nullptr);
    for (int y = 0; y < 14; ++y) {
        EXPECT_EQ(SampleAt(buffer, 18, 14, 17, y).y, 235) << "row " << y;
        EXPECT_EQ(SampleAt(buffer, 18, 14, 15, y).y, 16) << "row " << y;
    }
    gst_buffer_unref(buffer);
}

TEST_F(I420FramesTest, RefusesOtherSizesAndFormats) {
    I420Frames frames;
    ASSERT_TRUE(frames.Open(32, 32));
    EXPECT_EQ(frames.Convert(Solid(32, 30, Qt::red)), nullptr);
    EXPECT_EQ(frames.Convert(Solid(32, 32, Qt::red).convertToFormat(QImage::Format_RGB888)),
              nullptr);
    EXPECT_EQ(frames.Convert(QImage()), nullptr);
    EXPECT_EQ(frames.Conversions(), 0);
    I420Frames odd;
    EXPECT_FALSE(odd.Open(33, 32)) << "4:2:0 chroma needs even sides";
    I420Frames unopened;
    EXPECT_EQ(unopened.Convert(Solid(32, 32, Qt::red)), nullptr);
}

} // namespace
