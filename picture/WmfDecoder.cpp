#include "picture/WmfDecoder.h"

#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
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

/// A growing memory buffer behind a FILE*, for libwmf's PNG output.
class MemoryStream {
public:
    MemoryStream() : file_(::open_memstream(&buffer_, &size_)) {}
    ~MemoryStream() {
        if (file_)
            std::fclose(file_);
        std::free(buffer_);
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    FILE* file() const { return file_; }
    /// Closes the stream; the bytes written stay readable.
    QByteArray Finish() {
        if (!file_ || std::fclose(file_) != 0) {
            file_ = nullptr;
            return {};
        }
        file_ = nullptr;
        return QByteArray(buffer_, static_cast<qsizetype>(size_));
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    FILE* file_ = nullptr;
};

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
    // The bitmap is taken as PNG: libwmf frees its own image after writing
    // one, while an image handed out directly could never be freed (its
    // destructor is not exported) and would leak with every metafile.
    wmf_gd_t* gd = WMF_GD_GetData(session.api());
    if (!(gd->flags & WMF_GD_SUPPORTS_PNG))
        return {};
    MemoryStream png;
    if (!png.file())
        return {};
    gd->type = wmf_gd_png;
    gd->flags |= WMF_GD_OUTPUT_FILE;
    gd->file = png.file();
    gd->bbox = bbox;
    gd->width = static_cast<unsigned int>(size.width());
    gd->height = static_cast<unsigned int>(size.height());
    if (wmf_play(session.api(), 0, &bbox) != wmf_E_None)
        return {};
    const QByteArray encoded = png.Finish();
    QImage image;
    if (encoded.isEmpty() || !image.loadFromData(encoded, "png") || image.size() != size)
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace picture
