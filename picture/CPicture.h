#pragma once
// One picture of a show, a thumbnail or a preview: read from a plain file, a
// protected file or a built-in picture, kept decoded no larger than it will be
// drawn, and drawn stretched into a rectangle.

#include "picture/core/FitRect.h"
#include "picture/core/PictureGeometry.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QBrush;
class QPainter;
class QPaintDevice;

namespace kit {
class Messages;
}

namespace picture {

struct DecodedPicture;

class CPicture {
public:
    /// The size hint of thumbnails: they are never drawn larger.
    static constexpr QSize kThumbnailHint{88, 88};

    /// `sizeHint`: the largest size the picture will be drawn at (empty: full size).
    explicit CPicture(QSize sizeHint = {});
    virtual ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    void SetSizeHint(QSize sizeHint) { sizeHint_ = sizeHint; }
    QSize sizeHint() const { return sizeHint_; }
    /// Password for later loads of protected files; empty means none.
    void SetPassword(const std::string& password) { password_ = password; }
    const std::string& password() const { return password_; }
    /// When on, every error text is also shown through `messages`.
    void SetErrorDisplay(bool on, kit::Messages* messages = nullptr);
    /// The text the scrambler key is made from; by default the shared setting.
    void SetScrambleText(std::string text) { scrambleText_ = std::move(text); }

    /// A plain file, a protected file (extension XGS or XGP) or a built-in
    /// picture's pseudo-path (BuiltInPicturePath).
    bool Load(const std::string& path);
    /// Takes the picture of the plain file `path` (`byteCount` bytes long)
    /// decoded elsewhere at this picture's size hint, as Load would keep it.
    bool Adopt(const std::string& path, DecodedPicture&& decoded, std::size_t byteCount);
    /// Decodes a block of picture bytes.
    bool LoadFromMemory(const std::uint8_t* bytes, std::size_t count);
    /// A built-in picture by resource number and type ("GIF", "BMP", "BITMAP").
    bool LoadFromResource(int number, const std::string& type);
    /// Drops the picture; the byte count stays.
    void Free();

    /// The whole picture stretched into `rect`.
    bool Render(QPainter* painter, const kit::Rect& rect);
    /// The picture placed with FitRect (margin 1) in `rect`, then rendered.
    bool DrawFitted(QPainter* painter, const kit::Rect& rect);
    /// A new `width` x `height` bitmap holding the whole picture stretched,
    /// over `background` when given. `reference` decides the pixel format when
    /// it is an image.
    bool RenderToBitmap(const QPaintDevice* reference, QImage& bitmap, int width, int height,
                        const QBrush* background);
    /// Copies `bitmap` from its top-left corner into `rect`, unscaled.
    static void BlitBitmap(QPainter* painter, const kit::Rect& rect, const QImage& bitmap);

    bool hasPicture() const { return !image_.isNull(); }
    /// Width and height in screen pixels (metafiles at the screen's resolution).
    int width() const { return width_; }
    int height() const { return height_; }
    bool sizeValid() const { return sizeValid_; }
    int byteCount() const { return byteCount_; }
    int encodedSize() const { return encodedSize_; }
    const std::string& lastError() const { return lastError_; }
    /// The last plain file decoded.
    const std::string& path() const { return path_; }
    /// The raster actually kept (at most the hinted size).
    QSize decodedSize() const { return image_.size(); }
    const QImage& image() const { return image_; }

    /// The Qt resource path a built-in picture is stored under.
    static QString ResourcePath(int number, std::string_view type);

private:
    bool LoadPlainFile(const std::string& path);
    bool LoadProtectedFile(const std::string& path);
    bool LoadPseudoPath(const std::string& path);
    bool Decode(const std::uint8_t* bytes, std::size_t count, int dpiX, int dpiY);
    bool Keep(DecodedPicture&& decoded);
    void ComputeSizeFromScreen();
    void SetError(const std::string& text, const char* caption = "CPicture Error");

    QSize sizeHint_;
    bool errorDisplay_ = false;
    kit::Messages* messages_ = nullptr;
    std::string lastError_;
    int byteCount_ = 0;
    QImage image_;
    PixelSize full_;
    int height_ = 0;
    int encodedSize_ = 0;
    int width_ = 0;
    bool sizeValid_ = false;
    std::string path_;
    std::string password_;
    std::optional<std::string> scrambleText_;

    // The last stretched copy, so repainting the same picture at the same size
    // costs no rescaling.
    QImage scaled_;
};

} // namespace picture
