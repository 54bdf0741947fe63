#pragma once
// The pipeline that writes a video file with GStreamer. WebM: frames
// converted to I420 in our code go through an appsrc into vp9enc. MP4: the
// frames come already encoded as H.264 (see ChunkedVideoEncoder) and are only
// muxed. Sound goes through a second appsrc and an AAC (or Opus) encoder,
// both streams into mp4mux (or webmmux) and a file.

#include "platform/video-encoder/VideoEncoder.h"

typedef struct _GstElement GstElement;
typedef struct _GstBuffer GstBuffer;
typedef struct _GstSample GstSample;

namespace platform {

class GstVideoEncoder final : public VideoEncoder {
public:
    GstVideoEncoder();
    ~GstVideoEncoder() override;
    GstVideoEncoder(const GstVideoEncoder&) = delete;
    GstVideoEncoder& operator=(const GstVideoEncoder&) = delete;

    bool Open(const EncoderSettings& settings) override;
    /// A raw frame (WebM only).
    bool PushFrame(const QImage& frame, std::int64_t index) override;
    /// An encoded H.264 access unit with its caps and segment (MP4 only);
    /// the caller keeps its reference.
    bool PushEncoded(GstSample* sample);
    bool PushAudio(const std::int16_t* samples, std::size_t frames) override;
    std::int64_t FramesWritten() const override;
    bool Finish() override;
    void Abort() override;
    std::string Error() const override { return error_; }

private:
    bool CheckBus();
    bool WaitForRoom();
    bool Push(GstElement* source, GstBuffer* buffer);

    struct State;
    State* s_;
    std::string error_;
};

} // namespace platform
