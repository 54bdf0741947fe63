#include "platform/video-encoder/I420Frames.h"

#include <cstdint>

namespace platform {

namespace {

// BT.709 in the studio range, as 16.16 fixed point: Y from 16 to 235, Cb and
// Cr from 16 to 240 around 128 (the factors are 219 and 224 over 255 times
// the matrix's rows), each rounded to the nearest level.
constexpr int kOne = 1 << 16;
constexpr int Fixed(double value) {
    return static_cast<int>(value * kOne + (value < 0 ? -0.5 : 0.5));
}
constexpr int kYr = Fixed(219.0 / 255 * 0.2126);
constexpr int kYg = Fixed(219.0 / 255 * 0.7152);
constexpr int kYb = Fixed(219.0 / 255 * 0.0722);
constexpr int kUr = Fixed(224.0 / 255 * -0.2126 / 1.8556);
constexpr int kUg = Fixed(224.0 / 255 * -0.7152 / 1.8556);
constexpr int kUb = Fixed(224.0 / 255 * 0.5);
constexpr int kVr = Fixed(224.0 / 255 * 0.5);
constexpr int kVg = Fixed(224.0 / 255 * -0.7152 / 1.5748);
constexpr int kVb = Fixed(224.0 / 255 * -0.0722 / 1.5748);

inline std::uint8_t Luma(QRgb p) {
    return static_cast<std::uint8_t>(
        16 + ((kYr * qRed(p) + kYg * qGreen(p) + kYb * qBlue(p) + kOne / 2) >> 16));
}

// Chroma of the sum of four pixels: the average of a 2 x 2 block, sited at
// its centre as the usual software scalers put it.
inline std::uint8_t Chroma(int kr, int kg, int kb, int r4, int g4, int b4) {
    const int value = (kr * r4 + kg * g4 + kb * b4 + 2 * kOne) >> 18;
    return static_cast<std::uint8_t>(128 + value);
}

} // namespace

void I420Frames::ToI420(const QImage& frame, GstVideoFrame& target) {
    const int width = frame.width();
    const int height = frame.height();
    auto* yPlane = static_cast<std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&target, 0));
    auto* uPlane = static_cast<std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&target, 1));
    auto* vPlane = static_cast<std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&target, 2));
    const int yStride = GST_VIDEO_FRAME_PLANE_STRIDE(&target, 0);
    const int uStride = GST_VIDEO_FRAME_PLANE_STRIDE(&target, 1);
    const int vStride = GST_VIDEO_FRAME_PLANE_STRIDE(&target, 2);
    for (int y = 0; y < height; y += 2) {
        const auto* top = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        const auto* bottom = reinterpret_cast<const QRgb*>(frame.constScanLine(y + 1));
        std::uint8_t* yTop = yPlane + static_cast<std::ptrdiff_t>(y) * yStride;
        std::uint8_t* yBottom = yTop + yStride;
        std::uint8_t* u = uPlane + static_cast<std::ptrdiff_t>(y / 2) * uStride;
        std::uint8_t* v = vPlane + static_cast<std::ptrdiff_t>(y / 2) * vStride;
        for (int x = 0; x < width; x += 2) {
            const QRgb a = top[x], b = top[x + 1], c = bottom[x], d = bottom[x + 1];
            yTop[x] = Luma(a);
            yTop[x + 1] = Luma(b);
            yBottom[x] = Luma(c);
            yBottom[x + 1] = Luma(d);
            const int r4 = qRed(a) + qRed(b) + qRed(c) + qRed(d);
            const int g4 = qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d);
            const int b4 = qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d);
            u[x / 2] = Chroma(kUr, kUg, kUb, r4, g4, b4);
            v[x / 2] = Chroma(kVr, kVg, kVb, r4, g4, b4);
        }
    }
}

I420Frames::~I420Frames() {
    if (last_)
        gst_buffer_unref(last_);
}

bool I420Frames::Open(int width, int height) {
    if (width < 2 || height < 2 || width % 2 || height % 2 ||
        !gst_video_info_set_format(&out_, GST_VIDEO_FORMAT_I420, static_cast<guint>(width),
                                   static_cast<guint>(height)))
        return false;
    // Every size is BT.709 in the studio range, and the caps say so: the
    // encoder writes the same into the stream, and players that decode by
    // the tag (ffmpeg's tools, browsers) get back the colours drawn.
    GstVideoColorimetry& colours = GST_VIDEO_INFO_COLORIMETRY(&out_);
    colours.range = GST_VIDEO_COLOR_RANGE_16_235;
    colours.matrix = GST_VIDEO_COLOR_MATRIX_BT709;
    colours.transfer = GST_VIDEO_TRANSFER_BT709;
    colours.primaries = GST_VIDEO_COLOR_PRIMARIES_BT709;
    opened_ = true;
    return true;
}

GstCaps* I420Frames::NewCaps() const {
    return gst_video_info_to_caps(&out_);
}

GstBuffer* I420Frames::Convert(const QImage& frame) {
    if (!opened_ || frame.format() != QImage::Format_RGB32 ||
        frame.width() != GST_VIDEO_INFO_WIDTH(&out_) ||
        frame.height() != GST_VIDEO_INFO_HEIGHT(&out_))
        return nullptr;
    if (!last_ || frame.cacheKey() != lastKey_) {
        GstBuffer* converted = gst_buffer_new_allocate(nullptr, FrameBytes(), nullptr);
        if (!converted)
            return nullptr;
        GstVideoFrame target;
        if (!gst_video_frame_map(&target, &out_, converted, GST_MAP_WRITE)) {
            gst_buffer_unref(converted);
            return nullptr;
        }
        ToI420(frame, target);
        gst_video_frame_unmap(&target);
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
