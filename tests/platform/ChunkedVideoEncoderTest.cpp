// H.264 encoded in chunks side by side: where the frames are cut into
// chunks, and that every frame reaches the one file, in order and in its
// colour, whatever the cuts.

#include "platform/video-encoder/ChunkedVideoEncoder.h"
#include "platform/video-encoder/GstMediaReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cstdlib>
#include <vector>

namespace {

using platform::ChunkedVideoEncoder;

constexpr int kFps = 10;

struct Segment {
    int frames;
    bool moving; ///< every frame a new image, as a video's
};

struct CutCase {
    const char* name;
    std::vector<Segment> segments;
    int chunks;
};

// A colour per segment, far apart from its neighbours.
QColor ColourOf(std::size_t segment) {
    static const QColor colours[] = {QColor(200, 40, 40), QColor(40, 200, 40), QColor(40, 40, 200),
                                     QColor(220, 220, 40), QColor(40, 220, 220)};
    return colours[segment % std::size(colours)];
}

QImage Filled(QColor colour) {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

platform::EncoderSettings SmallVideo(const std::string& path) {
    platform::EncoderSettings settings;
    settings.path = path;
    settings.width = 160;
    settings.height = 120;
    settings.fps = kFps;
    return settings;
}

bool Near(QColor got, QColor want) {
    return std::abs(got.red() - want.red()) <= 16 && std::abs(got.green() - want.green()) <= 16 &&
           std::abs(got.blue() - want.blue()) <= 16;
}

class ChunkCuts : public ::testing::TestWithParam<CutCase> {};

TEST_P(ChunkCuts, CutsWhereExpectedAndJoinsEveryFrame) {
    const CutCase& c = GetParam();
    testing_support::TempDir dir;
    const platform::EncoderSettings settings = SmallVideo(dir / "out.mp4");
    ChunkedVideoEncoder encoder;
    ASSERT_TRUE(encoder.Open(settings)) << encoder.Error();

    std::int64_t index = 0;
    const std::vector<std::int16_t> silence(2 * platform::VideoEncoder::kSampleRate / kFps);
    for (std::size_t s = 0; s < c.segments.size(); ++s) {
        encoder.SegmentStarts();
        const QImage still = Filled(ColourOf(s));
        for (int f = 0; f < c.segments[s].frames; ++f, ++index) {
            ASSERT_TRUE(
                encoder.PushFrame(c.segments[s].moving ? Filled(ColourOf(s)) : still, index))
                << encoder.Error();
            ASSERT_TRUE(encoder.PushAudio(silence.data(), silence.size() / 2));
        }
    }
    ASSERT_TRUE(encoder.Finish()) << encoder.Error();
    EXPECT_EQ(encoder.Chunks(), c.chunks);
    EXPECT_EQ(encoder.FramesWritten(), index);

    platform::GstMediaReader reader(platform::GstMediaReader::Kind::Pictures);
    ASSERT_TRUE(reader.Open(settings.path)) << reader.Error();
    EXPECT_NEAR(reader.DurationMs(), index * 1000 / kFps, 1000 / kFps);
    // GStreamer's demuxer shows these files a frame late (the B-frame delay
    // of the edit list), so each segment is read in its middle, and the last
    // frame, which may be a chunk of its own, after the end.
    const auto colourAt = [&reader](std::int64_t ms) {
        QImage frame;
        return reader.FrameAt(ms, frame) ? frame.pixelColor(80, 60) : QColor();
    };
    std::int64_t start = 0;
    for (std::size_t s = 0; s < c.segments.size(); ++s) {
        const std::int64_t middle = start + c.segments[s].frames / 2;
        if (c.segments[s].frames >= 3) {
            EXPECT_TRUE(Near(colourAt(middle * 1000 / kFps), ColourOf(s)))
                << "frame " << middle << " of segment " << s;
        }
        start += c.segments[s].frames;
    }
    EXPECT_TRUE(Near(colourAt((index + 10) * 1000 / kFps), ColourOf(c.segments.size() - 1)))
        << "the last frame";
}

INSTANTIATE_TEST_SUITE_P(
    Shows, ChunkCuts,
    ::testing::Values(
        // At 10 frames a second a chunk lasts at least 10 frames and a video
        // is cut every 100.
        CutCase{"PicturesOfASecondOrMoreEachAChunk", {{20, false}, {15, false}, {10, false}}, 3},
        CutCase{"QuickPicturesShareAChunkUntilItLastsASecond",
                {{4, false}, {4, false}, {4, false}, {4, false}, {4, false}},
                2},
        CutCase{"ALongVideoIsCutEveryTenSeconds", {{10, false}, {250, true}, {10, false}}, 5},
        // Its held frames carry no key frame: a still is cut every ten
        // seconds too, so a player seeking into it finds one.
        CutCase{"ALongStillIsCutEveryTenSeconds", {{250, false}}, 3},
        // A still's frames beyond its first twelve are written as copies,
        // which end their chunk: the quick picture after them begins the
        // next, and the last still joins that one.
        CutCase{"HeldFramesEndTheirChunk", {{16, false}, {4, false}, {16, false}}, 2},
        // Fewer frames than x264 holds back for its B-frames.
        CutCase{"AChunkOfOneFrameAtTheEnd", {{20, false}, {1, false}}, 2}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(ChunkedVideoEncoder, RefusesAFrameOfTheWrongSize) {
    testing_support::TempDir dir;
    const platform::EncoderSettings settings = SmallVideo(dir / "out.mp4");
    ChunkedVideoEncoder encoder;
    ASSERT_TRUE(encoder.Open(settings)) << encoder.Error();
    QImage wrong(320, 240, QImage::Format_RGB32);
    wrong.fill(Qt::red);
    EXPECT_FALSE(encoder.PushFrame(wrong, 0));
    EXPECT_NE(encoder.Error().find("wrong size"), std::string::npos) << encoder.Error();
    EXPECT_FALSE(encoder.Finish());
}

// Each encoder holds its own frames: larger frames get fewer encoders, so
// that a render's memory stays about the same at every size.
TEST(ChunkedVideoEncoder, EncodersFitTheFrameSize) {
    struct Size {
        int width, height, most;
    };
    for (const Size size : {Size{3840, 2160, 1}, Size{1920, 1080, 2}, Size{1280, 720, 4}}) {
        testing_support::TempDir dir;
        platform::EncoderSettings settings = SmallVideo(dir / "out.mp4");
        settings.width = size.width;
        settings.height = size.height;
        ChunkedVideoEncoder encoder;
        ASSERT_TRUE(encoder.Open(settings)) << encoder.Error();
        EXPECT_GE(encoder.Encoders(), 1) << size.width;
        EXPECT_LE(encoder.Encoders(), size.most) << size.width;
        encoder.Abort();
    }
}

} // namespace
