#pragma once
// H.264 in MP4 from several x264 encoders at once. The frames are cut into
// chunks where a segment of the show begins (and inside long videos); each
// chunk is encoded on its own as a closed stream starting with an IDR frame,
// up to one chunk per core side by side, and a joining thread hands the
// chunks' access units to the file in order. The sound is one stream,
// encoded once. Memory stays bounded: at most `encoders` chunks are open, and
// each holds only a few frames of new pixels besides its x264; frames too
// large for two encoders get one, with two threads of its own.

#include "platform/video-encoder/GstVideoEncoder.h"
#include "platform/video-encoder/H264Chunk.h"
#include "platform/video-encoder/H264HeldFrames.h"
#include "platform/video-encoder/I420Frames.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class ChunkedVideoEncoder final : public VideoEncoder {
public:
    /// `encoders` chunks are encoded at a time; 0 takes one per core, as
    /// many as the frame size allows.
    explicit ChunkedVideoEncoder(int encoders = 0);
    ~ChunkedVideoEncoder() override;
    ChunkedVideoEncoder(const ChunkedVideoEncoder&) = delete;
    ChunkedVideoEncoder& operator=(const ChunkedVideoEncoder&) = delete;

    bool Open(const EncoderSettings& settings) override;
    void SegmentStarts() override { segmentStarts_ = true; }
    bool PushFrame(const QImage& frame, std::int64_t index) override;
    bool PushAudio(const std::int16_t* samples, std::size_t frames) override;
    std::int64_t FramesWritten() const override;
    bool Finish() override;
    void Abort() override;
    std::string Error() const override;

    /// Chunks begun so far.
    int Chunks() const { return chunksBegun_; }
    /// Chunks encoded at a time (known once open).
    int Encoders() const { return encoders_; }

private:
    /// Ends the open chunk and begins the next once there is room for it.
    bool BeginChunk();
    /// Waits, asking KeepGoing, until `ready` holds (under lock_) or the
    /// work has stopped; false when it has stopped.
    template <class Ready> bool Wait(Ready ready);
    /// The joining thread: each chunk's access units into the file, in order.
    void Join();
    void Fail(const std::string& error);
    /// From the first chunk's stream description: the held frames' writer
    /// and the file's description (joining thread only).
    bool BeginStream(GstCaps* caps);
    /// Hands `sample` (taken) to the file.
    bool PushToFile(GstSample* sample);

    int encoders_;
    int threads_ = 1; ///< x264's own threads per encoder
    EncoderSettings settings_;
    I420Frames frames_;
    GstCaps* rawCaps_ = nullptr;
    std::int64_t minFrames_ = 0;
    std::int64_t maxFrames_ = 0;
    bool segmentStarts_ = false;
    int chunksBegun_ = 0;
    std::shared_ptr<H264Chunk> open_; ///< the chunk frames go into
    std::int64_t encodedRun_ = 0;     ///< frames of the open chunk's picture given to x264

    // Shared with the joining thread.
    GstVideoEncoder file_;
    std::mutex fileLock_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<H264Chunk>> chunks_; ///< begun, not yet all in the file
    bool lastChunk_ = false;
    bool stopped_ = false;
    std::string error_;
    std::int64_t written_ = 0;
    std::thread joiner_;
    GstCaps* streamCaps_ = nullptr; ///< the first chunk's (joining thread only)
    GstCaps* fileCaps_ = nullptr;   ///< the same, with the held frames' PPS
    H264HeldFrames held_;           ///< joining thread only
};

} // namespace platform
