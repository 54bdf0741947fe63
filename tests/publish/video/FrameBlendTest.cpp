// The cross-fade's blend loop against the plain formula, and the renderer's
// frames of a show with transitions and motion: what changes is pushed as a
// new frame, what holds still is pushed again as the same one.

#include "publish/video/FrameBlend.h"
#include "publish/video/ShowVideoRenderer.h"
#include "tests/support/TempDir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

// The reference: the formula one byte at a time, as written down.
std::uint8_t Plain(std::uint8_t from, std::uint8_t to, int weight) {
    return static_cast<std::uint8_t>((from * (256 - weight) + to * weight + 128) / 256);
}

TEST(FrameBlend, MatchesThePlainLoopAtEveryLengthAndAlignment) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> from(5000), to(5000), out(5000);
    for (auto& b : from)
        b = static_cast<std::uint8_t>(random());
    for (auto& b : to)
        b = static_cast<std::uint8_t>(random());
    from[0] = 255;
    to[0] = 0;
    from[1] = 0;
    to[1] = 255;
    for (const int weight : {0, 1, 64, 128, 200, 255, 256}) {
        for (const std::size_t offset : {0u, 1u, 3u}) {
            for (const std::size_t count : {0u, 1u, 15u, 16u, 17u, 31u, 33u, 4099u}) {
                std::fill(out.begin(), out.end(), 0xAB);
                publish::BlendBytes(from.data() + offset, to.data() + offset, out.data() + offset,
                                    count, weight);
                for (std::size_t i = 0; i < count; ++i)
                    ASSERT_EQ(out[offset + i], Plain(from[offset + i], to[offset + i], weight))
                        << "weight " << weight << " offset " << offset << " count " << count
                        << " byte " << i;
                EXPECT_EQ(out[offset + count], 0xAB) << "wrote past the end";
            }
        }
    }
}

TEST(FrameBlend, EndsAreThePicturesThemselves) {
    QImage a(37, 5, QImage::Format_RGB32);
    QImage b(37, 5, QImage::Format_RGB32);
    a.fill(QColor(200, 40, 40));
    b.fill(QColor(40, 40, 200));
    EXPECT_EQ(publish::BlendFrames(a, b, publish::BlendWeight(0.0)), a);
    EXPECT_EQ(publish::BlendFrames(a, b, publish::BlendWeight(1.0)), b);
    EXPECT_EQ(publish::BlendFrames(a, b, publish::BlendWeight(0.5)).pixelColor(36, 4),
              QColor(120, 40, 120));
}

class NoMedia final : public publish::ShowMedia {
public:
    std::int64_t DurationMs(const std::string&) override { return -1; }
    bool FrameSize(const std::string&, int&, int&) override { return false; }
    bool IsVideo(const std::string&) override { return false; }
    bool Decode(const std::string&, std::vector<std::int16_t>&) override { return false; }
    std::unique_ptr<publish::VideoClip> OpenClip(const std::string&) override { return {}; }
    int SampleRate() const override { return 8000; }
};

class RecordingSink final : public publish::FrameSink {
public:
    void WhileWaiting(std::function<bool()>) override {}
    void SegmentStarts() override {}
    bool PushFrame(const QImage& frame, std::int64_t) override {
        frames.push_back(frame);
        return true;
    }
    bool PushAudio(const std::int16_t*, std::size_t) override { return true; }
    std::int64_t FramesWritten() const override { return static_cast<std::int64_t>(frames.size()); }
    bool Finish() override { return true; }
    std::string Error() const override { return {}; }
    std::vector<QImage> frames;
};

struct RenderCase {
    const char* name;
    int transition;
    int motion;
    /// Frames (of 30, at 10 a second) that differ from the frame before them.
    int newFrames;
};

class RendererTransitionTest : public ::testing::TestWithParam<RenderCase> {};

// Red for 1 s, then blue with a 0.5 s transition and 1.5 s of interval.
TEST_P(RendererTransitionTest, ComposesEachChangingFrameAndRepeatsTheStillOnes) {
    const RenderCase& c = GetParam();
    testing_support::TempDir dir;
    for (const auto& [name, red, blue] :
         {std::tuple{"red.bmp", 200, 40}, std::tuple{"blue.bmp", 40, 200}}) {
        // Green runs across the picture: something for the motion to move.
        QImage picture(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, QColor(red, x * 4, blue));
        ASSERT_TRUE(picture.save(QString::fromStdString(dir / name)));
    }
    publish::VideoTimeline timeline;
    timeline.segments.push_back({1, dir / "red.bmp", false, {}, 0, 1000, 0, 0, c.motion, 1000});
    timeline.segments.push_back({2,
                                 dir / "blue.bmp",
                                 false,
                                 {},
                                 1000,
                                 3000,
                                 c.transition,
                                 c.transition ? 500 : 0,
                                 c.motion,
                                 1500});
    timeline.durationMs = 3000;
    publish::VideoRenderOptions options;
    options.size = QSize(64, 48);
    options.fps = 10;
    options.background = QColor(0, 0, 0);
    NoMedia media;
    publish::ShowVideoRenderer renderer(timeline, options, media);
    RecordingSink sink;
    ASSERT_EQ(renderer.Run(sink, {}).status, publish::RenderStatus::Done);
    ASSERT_EQ(sink.frames.size(), 30u);

    int changed = 0;
    for (std::size_t i = 1; i < sink.frames.size(); ++i) {
        const bool sameKey = sink.frames[i].cacheKey() == sink.frames[i - 1].cacheKey();
        const bool samePixels = sink.frames[i] == sink.frames[i - 1];
        // A repeat must be the shared frame itself, and a new frame must look new.
        EXPECT_EQ(sameKey, samePixels) << "frame " << i;
        changed += sameKey ? 0 : 1;
    }
    EXPECT_EQ(changed, c.newFrames);
    // Mid-transition (frame 12, 0.2 s into it) holds something of both colours.
    const QColor middle = sink.frames[12].pixelColor(40, 30);
    if (c.transition == 1) {
        EXPECT_NEAR(middle.red(), 200 - 160 * 0.4, 2);
        EXPECT_NEAR(middle.blue(), 40 + 160 * 0.4, 2);
    }
    const QColor end = sink.frames.back().pixelColor(40, 30);
    EXPECT_EQ(end.red(), 40) << "the next picture stands whole";
    EXPECT_EQ(end.blue(), 200);
}

INSTANTIATE_TEST_SUITE_P(Shows, RendererTransitionTest,
                         ::testing::Values(
                             // A cut: one change of picture.
                             RenderCase{"Cut", 0, 0, 1},
                             // Frame 10 starts the transition where red stands (a repeat), 11 to
                             // 14 change, 15 is blue standing, then repeats.
                             RenderCase{"CrossFade", 1, 0, 5}, RenderCase{"PushFromLeft", 7, 0, 5},
                             RenderCase{"FadeThroughBackground", 2, 0, 5},
                             RenderCase{"ZoomIn", 11, 0, 5},
                             // Red moves through its 1 s (frames 1 to 9), blue comes in over
                             // frames 11 to 14, then moves from frame 15 to the end.
                             RenderCase{"CrossFadeWithMotion", 1, 1, 9 + 4 + 15}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
