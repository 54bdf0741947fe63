#pragma once
// Writes frames and sound into a video file with GStreamer: frames converted
// to I420 in our code, through an appsrc into x264enc (or vp9enc), sound through a second appsrc
// and an AAC (or Opus) encoder, both into mp4mux (or webmmux) and a file.

#include <QImage>

#include <cstdint>
#include <string>

typedef struct _GstElement GstElement;
typedef struct _GstBuffer GstBuffer;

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

class GstVideoEncoder {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    GstVideoEncoder();
    ~GstVideoEncoder();
    GstVideoEncoder(const GstVideoEncoder&) = delete;
    GstVideoEncoder& operator=(const GstVideoEncoder&) = delete;

    /// Builds and starts the pipeline; false with Error() set when it cannot.
    bool Open(const EncoderSettings& settings);
    /// Frame `index` (shown from index / fps seconds): RGB32 pixels of the
    /// frame size. Pushing the same image again (a still picture's frames)
    /// reuses its converted pixels: only the encoder works for it.
    bool PushFrame(const QImage& frame, std::int64_t index);
    /// Interleaved 16-bit stereo at kSampleRate, following the samples pushed before.
    bool PushAudio(const std::int16_t* samples, std::size_t frames);
    /// Ends both streams and waits until the file is complete.
    bool Finish();
    /// Stops at once; the file is left as it is (the caller removes it).
    void Abort();
    const std::string& Error() const { return error_; }

private:
    bool CheckBus();
    bool WaitForRoom();
    bool Push(GstElement* source, GstBuffer* buffer);

    struct State;
    State* s_;
    std::string error_;
};

} // namespace platform
