#pragma once
// Where the renderer's frames and sound go: the encoder in the programs, a
// recorder in tests.

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>

namespace publish {

class FrameSink {
public:
    virtual ~FrameSink() = default;
    /// Asked now and then while the sink waits for its encoders; a false
    /// answer ends the wait and the call fails.
    virtual void WhileWaiting(std::function<bool()> keepGoing) = 0;
    /// The next frame begins a new segment of the show.
    virtual void SegmentStarts() = 0;
    /// Frame `index` of the video, RGB32 at the frame size.
    virtual bool PushFrame(const QImage& frame, std::int64_t index) = 0;
    /// The sound that goes with the frames pushed so far: interleaved
    /// 16-bit stereo at the sink's sample rate.
    virtual bool PushAudio(const std::int16_t* samples, std::size_t frames) = 0;
    /// Frames really written so far (the encoders may hold later ones).
    virtual std::int64_t FramesWritten() const = 0;
    /// Completes the file.
    virtual bool Finish() = 0;
    /// Why the last call failed.
    virtual std::string Error() const = 0;
};

} // namespace publish
