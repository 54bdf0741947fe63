#pragma once
// A video file being written from frames and sound: what the publisher needs
// of an encoder, whichever codec and however many encoders work inside.

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct EncoderSettings {
    std::string path;
    int width = 1920;
    int height = 1080;
    int fps = 30;
    /// VP9 and Opus in WebM instead of H.264 and AAC in MP4.
    bool webm = false;
    /// x264's constant-quality level, and its speed preset.
    int crf = 20;
    std::string preset = "veryfast";
};

class VideoEncoder {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    virtual ~VideoEncoder() = default;
    /// Builds and starts the pipeline; false with Error() set when it cannot.
    virtual bool Open(const EncoderSettings& settings) = 0;
    /// The next frame begins a new segment of the show (a picture or a
    /// video): a place where the encoder may start afresh.
    virtual void SegmentStarts() {}
    /// Frame `index` (shown from index / fps seconds): RGB32 pixels of the
    /// frame size. Pushing the same image again (a still picture's frames)
    /// reuses its converted pixels: only the encoder works for it.
    virtual bool PushFrame(const QImage& frame, std::int64_t index) = 0;
    /// Interleaved 16-bit stereo at kSampleRate, following the samples pushed before.
    virtual bool PushAudio(const std::int16_t* samples, std::size_t frames) = 0;
    /// Frames encoded and handed to the file so far.
    virtual std::int64_t FramesWritten() const = 0;
    /// Asked a few times a second while a call waits for the encoders (to
    /// keep a window alive and show progress); a false answer ends the wait
    /// and the call fails.
    void WhileWaiting(std::function<bool()> keepGoing) { keepGoing_ = std::move(keepGoing); }
    /// Ends both streams and waits until the file is complete.
    virtual bool Finish() = 0;
    /// Stops at once; the file is left as it is (the caller removes it).
    virtual void Abort() = 0;
    virtual std::string Error() const = 0;

protected:
    bool KeepGoing() const { return !keepGoing_ || keepGoing_(); }

private:
    std::function<bool()> keepGoing_;
};

} // namespace platform
