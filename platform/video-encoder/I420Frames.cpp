#include "platform/video-encoder/I420Frames.h"

namespace platform {

I420Frames::~I420Frames() {
    if (last_)
        gst_buffer_unref(last_);
    if (converter_)
        gst_video_converter_free(converter_);
}

bool I420Frames::Open(int width, int height) {
    // QImage's RGB32 is 0xffRRGGBB in native order: B, G, R, x in memory here.
    if (!gst_video_info_set_format(&in_, GST_VIDEO_FORMAT_BGRx, static_cast<guint>(width),
                                   static_cast<guint>(height)) ||
        !gst_video_info_set_format(&out_, GST_VIDEO_FORMAT_I420, static_cast<guint>(width),
                                   static_cast<guint>(height)))
        return false;
    // The colour matrix GStreamer picks for the size (BT.601 up to SD, BT.709
    // above), as videoconvert would; the caps tell the encoder the same.
    converter_ = gst_video_converter_new(&in_, &out_, nullptr);
    return converter_ != nullptr;
}

GstCaps* I420Frames::NewCaps() const {
    return gst_video_info_to_caps(&out_);
}

GstBuffer* I420Frames::Convert(const QImage& frame) {
    if (!converter_ || frame.format() != QImage::Format_RGB32 ||
        frame.width() != GST_VIDEO_INFO_WIDTH(&in_) ||
        frame.height() != GST_VIDEO_INFO_HEIGHT(&in_))
        return nullptr;
    if (!last_ || frame.cacheKey() != lastKey_) {
        GstBuffer* converted = gst_buffer_new_allocate(nullptr, FrameBytes(), nullptr);
        if (!converted)
            return nullptr;
        GstVideoInfo in = in_;
        GST_VIDEO_INFO_PLANE_STRIDE(&in, 0) = static_cast<gint>(frame.bytesPerLine());
        GstVideoFrame source;
        GstVideoFrame target;
        // The image's bits are only read; the wrapper buffer lives for this call.
        GstBuffer* wrapped = gst_buffer_new_wrapped_full(
            GST_MEMORY_FLAG_READONLY, const_cast<uchar*>(frame.constBits()),
            static_cast<gsize>(frame.sizeInBytes()), 0, static_cast<gsize>(frame.sizeInBytes()),
            nullptr, nullptr);
        const bool mapped = gst_video_frame_map(&source, &in, wrapped, GST_MAP_READ);
        if (mapped && gst_video_frame_map(&target, &out_, converted, GST_MAP_WRITE)) {
            gst_video_converter_frame(converter_, &source, &target);
            gst_video_frame_unmap(&target);
        } else {
            gst_buffer_unref(converted);
            converted = nullptr;
        }
        if (mapped)
            gst_video_frame_unmap(&source);
        gst_buffer_unref(wrapped);
        if (!converted)
            return nullptr;
        if (last_)
            gst_buffer_unref(last_);
        last_ = converted;
        lastKey_ = frame.cacheKey();
        ++conversions_;
    }
    // A new buffer over the same memory: each push carries its own time.
    return gst_buffer_copy(last_);
}

} // namespace platform
