// The gate that keeps a decoder from linking a new file's streams while the
// window thread is still inside setSource (where the media backend flushes the
// pipeline and, if the two meet, both threads wait for ever).

#include "platform/media/DecoderStreamGate.h"
#include "platform/media/DecoderTagFilter.h"
#include "tests/common/VideoFixtures.h"
#include "tests/support/QtTestApp.h"

#include <QDeadlineTimer>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <gtest/gtest.h>

using platform::DecoderStreamGate;
using testing_support::VideoFixture;
using testing_support::WaitUntil;

namespace {

class DecoderStreamGateTest : public testing_support::WithTestApp, public testing::Test {
protected:
    DecoderStreamGateTest() { player.setVideoOutput(&sink); }
    ~DecoderStreamGateTest() override {
        player.stop();
        player.setVideoOutput(nullptr);
        player.setSource(QUrl());
    }
    void SetSource(const char* clip) {
        player.setSource(QUrl::fromLocalFile(QString::fromStdString(VideoFixture(clip))));
    }
    bool Loaded() {
        return WaitUntil([this] { return player.mediaStatus() == QMediaPlayer::LoadedMedia; });
    }
    /// Events flow meanwhile, as they would not in the window thread's
    /// setSource; a decoder held at the gate still may not load the file.
    void ExpectHeldSince(long long before) {
        ASSERT_TRUE(WaitUntil([&] { return DecoderStreamGate::held() > before; }, 5000));
        WaitUntil([] { return false; }, 300);
        EXPECT_EQ(player.mediaStatus(), QMediaPlayer::LoadingMedia);
    }

    QMediaPlayer player;
    QVideoSink sink;
};

TEST_F(DecoderStreamGateTest, HoldsTheFirstStreamUntilTheSourceIsSet) {
    const long long before = DecoderStreamGate::held();
    {
        const DecoderStreamGate::SourceScope scope;
        player.setSource(
            QUrl::fromLocalFile(QString::fromStdString(VideoFixture("flat-mjpeg.avi"))));
        // Events flow meanwhile, as they would not in the window thread's
        // setSource; the decoder still may not link its stream.
        ASSERT_TRUE(WaitUntil([&] { return DecoderStreamGate::held() > before; }, 5000));
        WaitUntil([] { return false; }, 300);
        EXPECT_EQ(player.mediaStatus(), QMediaPlayer::LoadingMedia);
    }
    // Once the scope ends the file loads as any other.
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(DecoderStreamGate::held(), before + 1);
}

TEST_F(DecoderStreamGateTest, OutsideAScopeNothingWaits) {
    const long long before = DecoderStreamGate::held();
    {
        // A scope that ended before the source was set holds nothing back.
        const DecoderStreamGate::SourceScope scope;
    }
    SetSource("bars-mjpeg.avi");
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(DecoderStreamGate::held(), before);
}

TEST_F(DecoderStreamGateTest, NestedScopesOpenWithTheOutermost) {
    const long long before = DecoderStreamGate::held();
    {
        const DecoderStreamGate::SourceScope outer;
        {
            const DecoderStreamGate::SourceScope inner;
            SetSource("flat-mjpeg.avi");
        }
        ExpectHeldSince(before);
    }
    EXPECT_TRUE(Loaded());
}

// The backend never releases the tag lists its outputs post, so tags stop
// at the decoder; the file still loads and plays its frames.
TEST_F(DecoderStreamGateTest, TagsStopAtTheDecoderAndTheFileStillPlays) {
    platform::DecoderTagFilter::Install();
    const long long before = platform::DecoderTagFilter::dropped();
    bool framed = false;
    QObject::connect(&sink, &QVideoSink::videoFrameChanged,
                     [&framed](const QVideoFrame& frame) { framed = framed || frame.isValid(); });
    SetSource("bars-mjpeg.avi");
    ASSERT_TRUE(Loaded());
    player.play();
    EXPECT_TRUE(WaitUntil([&framed] { return framed; }, 5000));
    EXPECT_GT(platform::DecoderTagFilter::dropped(), before);
}

} // namespace
