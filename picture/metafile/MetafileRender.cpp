#include "picture/metafile/MetafileRender.h"

#include "kit/core/BundledRuntime.h"
#include "kit/core/ProgramFolder.h"

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/gd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace picture {
namespace {

class WmfSession {
public:
    WmfSession() {
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        unsigned long flags =
            WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        // On a medium the fonts travel in the runtime folder; elsewhere the
        // library's own font folder holds them.
        const std::string runtime = kit::BundledRuntimeFolder(kit::ProgramFolder());
        if (!runtime.empty()) {
            fontFolder_ = runtime + "/share/fonts/urw-base35";
            fontFolders_[0] = fontFolder_.data();
            options.fontdirs = fontFolders_;
            flags |= WMF_OPT_FONTDIRS;
        }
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
    std::string fontFolder_;
    char* fontFolders_[2] = {nullptr, nullptr};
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
    /// Closes the stream and hands out what was written.
    std::string Finish() {
        const bool closed = file_ && std::fclose(file_) == 0;
        file_ = nullptr;
        return closed && buffer_ ? std::string(buffer_, size_) : std::string();
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    FILE* file_ = nullptr;
};

} // namespace

std::string RenderWmfToPng(const std::uint8_t* bytes, std::size_t count, int width, int height) {
    if (!bytes || count == 0 || width <= 0 || height <= 0)
        return {};
    WmfSession session;
    if (!session.api() || !session.Open(bytes, count))
        return {};
    wmfD_Rect bbox{};
    if (wmf_scan(session.api(), 0, &bbox) != wmf_E_None)
        return {};
    // The bitmap is taken as PNG: libwmf frees its own image after writing
    // one, while an image handed out directly could never be freed (its
    // destructor is not exported).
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
    gd->width = static_cast<unsigned int>(width);
    gd->height = static_cast<unsigned int>(height);
    if (wmf_play(session.api(), 0, &bbox) != wmf_E_None)
        return {};
    return png.Finish();
}

std::string ConvertEmfToSvg(const std::uint8_t* bytes, std::size_t count, int width, int height) {
    if (!bytes || count == 0 || width <= 0 || height <= 0)
        return {};
    // The converter takes a writable buffer; it gets a copy of its own.
    std::vector<char> input(bytes, bytes + count);
    // No prefix: with one, the converter closes some elements without it and
    // the document is not well-formed.
    char nameSpace[] = "";
    generatorOptions options{};
    options.nameSpace = nameSpace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = width;
    options.imgHeight = height;
    char* out = nullptr;
    std::size_t outLength = 0;
    const int ok = emf2svg(input.data(), input.size(), &out, &outLength, &options);
    std::unique_ptr<char, void (*)(void*)> owned(out, &std::free);
    if (!ok || !out || outLength == 0)
        return {};
    return std::string(out, outLength);
}

} // namespace picture
