#pragma once
// Turns RGB32 frames into the I420 buffers the encoders take, by BT.709 in
// the studio range whatever the size. A show's still
// picture is pushed as the same image for hundreds of frames: it is converted
// once, and every later push of that image gets the same pixels again
// (shared, not copied), so a still costs nothing per frame but the encoder.

#include <QImage>

#include <gst/video/video.h>

namespace platform {

class I420Frames {
public:
    I420Frames() = default;
    ~I420Frames();
    I420Frames(const I420Frames&) = delete;
    I420Frames& operator=(const I420Frames&) = delete;

    /// Sets the frame size (even sides); false for an odd or empty one.
    bool Open(int width, int height);
    /// The caps of the buffers Convert gives (I420 with its colorimetry).
    GstCaps* NewCaps() const;
    /// Bytes of one converted frame.
    gsize FrameBytes() const { return GST_VIDEO_INFO_SIZE(&out_); }
    /// A new buffer (caller owns it) holding `frame` as I420; its pixels are
    /// shared with the previous buffer when `frame` is the image converted last.
    /// Null when `frame` is not RGB32 at the frame size or memory runs out.
    GstBuffer* Convert(const QImage& frame);
    /// True when `frame` is the image converted last: Convert will share its pixels.
    bool IsLast(const QImage& frame) const { return last_ && frame.cacheKey() == lastKey_; }
    /// How many images were really converted (the rest were repeats).
    std::int64_t Conversions() const { return conversions_; }

private:
    /// Writes `frame` into the mapped I420 `target` of the same size.
    static void ToI420(const QImage& frame, GstVideoFrame& target);

    GstVideoInfo out_{};
    bool opened_ = false;
    GstBuffer* last_ = nullptr;
    qint64 lastKey_ = 0;
    std::int64_t conversions_ = 0;
};

} // namespace platform
