#pragma once
// One chunk of a video encoded on its own: I420 frames through an appsrc into
// x264 (single-threaded while chunks are encoded side by side), the H.264 access units collected by
// an appsink. A chunk is a closed stream that starts with an IDR frame; chunks made with the same
// settings and frame size carry the same SPS and PPS, so their access units can follow one another
// in one file.

#include "platform/video-encoder/GstSupport.h"
#include "platform/video-encoder/VideoEncoder.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace platform {

class H264Chunk {
public:
    H264Chunk() = default;
    ~H264Chunk();
    H264Chunk(const H264Chunk&) = delete;
    H264Chunk& operator=(const H264Chunk&) = delete;

    /// Starts the encoder, with `threads` frame threads, for frames described
    /// by `rawCaps`; false with Error() set when it cannot.
    bool Open(const EncoderSettings& settings, GstCaps* rawCaps, int threads = 1);
    /// Takes `buffer` (owned from now on) holding the chunk's next frame.
    /// With `newPixels` (a frame not pushed before) it first waits until few
    /// frames are queued: a still's repeats share one frame's memory and
    /// queue freely, new pictures are held to a few at a time.
    bool Push(GstBuffer* buffer, bool newPixels);
    /// No more frames come: the encoder finishes the chunk.
    bool End();
    /// The next encoded access unit (the caller unrefs it), waiting for it;
    /// null at the end of the chunk, or with Error() set on a failure.
    GstSample* Next();
    /// Stops and frees the encoder, once Next has given everything.
    void Close() { pipeline_.Reset(); }
    /// Frame `index` repeats the chunk's last frame and is not given to the
    /// encoder: once the chunk is encoded, it is written as a copy (see
    /// H264HeldFrames). Held frames follow every encoded one.
    void Hold(std::int64_t index) {
        if (held_++ == 0)
            heldFrom_ = index;
    }
    /// Frames given so far, held ones included.
    std::int64_t Frames() const { return frames_ + held_; }
    /// Frames held at the chunk's end, and the index of the first.
    std::int64_t Held() const { return held_; }
    std::int64_t HeldFrom() const { return heldFrom_; }
    /// Makes waiting calls return at once (from another thread).
    void Stop() { stopped_ = true; }
    std::string Error() const;

private:
    bool CheckBus();

    gst::Pipeline pipeline_;
    GstElement* source_ = nullptr;
    GstElement* sink_ = nullptr;
    std::int64_t frames_ = 0;
    std::int64_t held_ = 0;
    std::int64_t heldFrom_ = 0;
    std::atomic<bool> stopped_{false};
    std::atomic<bool> ended_{false};
    mutable std::mutex errorLock_;
    std::string error_;
};

} // namespace platform
