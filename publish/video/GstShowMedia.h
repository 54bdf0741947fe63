/*
 * Joins the renderer's two interfaces to the platform code: one class supplies media facts,
 * decoded sound and clips, the other passes frames and sound on to a video encoder. Both use the
 * encoder's sample rate or its calls directly, so the sound mixed for a show has the rate the
 * encoder expects.
 */
#pragma once
// The show's sounds and videos read with GStreamer, and the encoder as a
// frame sink.

#include "platform/video-encoder/VideoEncoder.h"
#include "publish/video/FrameSink.h"
#include "publish/video/ShowMedia.h"

#include <map>

namespace publish {

class GstShowMedia final : public ShowMedia {
public:
    std::int64_t DurationMs(const std::string& path) override;
    bool FrameSize(const std::string& path, int& width, int& height) override;
    bool IsVideo(const std::string& path) override;
    bool Decode(const std::string& file, std::vector<std::int16_t>& pcm) override;
    std::unique_ptr<VideoClip> OpenClip(const std::string& path) override;
    int SampleRate() const override { return platform::VideoEncoder::kSampleRate; }

private:
    struct Facts {
        // Stays -1 when the file could not be read, which differs from a sound that decoded to
        // nothing and lasts 0 ms.
        std::int64_t durationMs = -1;
        int width = 0;
        int height = 0;
    };
    const Facts& Look(const std::string& path);

    // Kept for the life of the object; a file changed on disk meanwhile still gives its first
    // answer.
    std::map<std::string, Facts> facts_;
};

class EncoderSink final : public FrameSink {
public:
    explicit EncoderSink(platform::VideoEncoder& encoder) : encoder_(encoder) {}
    void WhileWaiting(std::function<bool()> keepGoing) override {
        encoder_.WhileWaiting(std::move(keepGoing));
    }
    void SegmentStarts() override { encoder_.SegmentStarts(); }
    bool PushFrame(const QImage& frame, std::int64_t index) override {
        return encoder_.PushFrame(frame, index);
    }
    bool PushAudio(const std::int16_t* samples, std::size_t frames) override {
        return encoder_.PushAudio(samples, frames);
    }
    std::int64_t FramesWritten() const override { return encoder_.FramesWritten(); }
    bool Finish() override { return encoder_.Finish(); }
    std::string Error() const override { return encoder_.Error(); }

private:
    // Borrowed: the encoder must outlive this sink, and opening or aborting it is left to its
    // owner.
    platform::VideoEncoder& encoder_;
};

} // namespace publish
