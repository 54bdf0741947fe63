#include "picture/WmfDecoder.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <mutex>

namespace picture {
namespace {

// libwmf keeps font caches per process; the thumbnail thread and the window
// thread must not play metafiles at the same time.
std::mutex& WmfMutex() {
    static std::mutex mutex;
    return mutex;
}

class WmfSession {
public:
    WmfSession() {
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        const unsigned long flags =
            WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None) {
            if (api_)
                wmf_api_destroy(api_);
            api_ = nullptr;
        }
    }
    ~WmfSession() {
        if (api_) {
            if (opened_)
                wmf_mem_close(api_);
            wmf_api_destroy(api_);
        }
    }
    WmfSession(const WmfSession&) = delete;
    WmfSession& operator=(const WmfSession&) = delete;

    wmfAPI* api() const { return api_; }
    bool Open(const std::uint8_t* bytes, std::size_t count) {
        // libwmf reads but does not change the bytes.
        opened_ = wmf_mem_open(api_, const_cast<unsigned char*>(bytes), static_cast<long>(count)) ==
                  wmf_E_None;
        return opened_;
    }

private:
    wmfAPI* api_ = nullptr;
    bool opened_ = false;
};

// gd keeps 7 bits of alpha, 0 opaque and 127 transparent.
QRgb FromGd(int pixel) {
    const int gdAlpha = (pixel >> 24) & 0x7F;
    const int alpha = 255 - (gdAlpha * 255 + 63) / 127;
    return qRgba((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF, alpha);
}

} // namespace

QImage WmfDecoder::Render(const std::uint8_t* bytes, std::size_t count, QSize size) const {
    if (!bytes || count == 0 || size.isEmpty())
        return {};
    std::lock_guard lock(WmfMutex());
    WmfSession session;
    if (!session.api() || !session.Open(bytes, count))
        return {};
    wmfD_Rect bbox{};
    if (wmf_scan(session.api(), 0, &bbox) != wmf_E_None)
        return {};
    wmf_gd_t* gd = WMF_GD_GetData(session.api());
    gd->type = wmf_gd_image;
    gd->bbox = bbox;
    gd->width = static_cast<unsigned int>(size.width());
    gd->height = static_cast<unsigned int>(size.height());
    if (wmf_play(session.api(), 0, &bbox) != wmf_E_None || !gd->gd_image)
        return {};
    const int* pixels = wmf_gd_image_pixels(gd->gd_image);
    if (!pixels)
        return {};
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int* source = pixels + static_cast<std::size_t>(y) * size.width();
        for (int x = 0; x < size.width(); ++x)
            line[x] = FromGd(source[x]);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace picture
