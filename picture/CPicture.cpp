/*
 * Turns a path, a block of bytes or a built-in resource into one decoded image and draws it at any
 * size. Load picks the source by path; protected files are unscrambled and continue through
 * LoadFromMemory. The loaders here end in Decode and Keep, which store the raster and the
 * picture's full size, while Adopt enters at Keep with a picture decoded elsewhere. Sizes reported
 * to callers come from the full size, not from the possibly smaller raster. Drawing goes through
 * Render, which keeps its last shrunken copy in scaled_ until the picture changes.
 */
#include "picture/CPicture.h"

#include "kit/QtRect.h"
#include "kit/core/Ascii.h"
#include "kit/core/Messages.h"
#include "kit/core/ShowPath.h"
#include "picture/PictureDecoder.h"
#include "picture/ScrambleKey.h"
#include "picture/core/BuiltInPicturePath.h"
#include "picture/core/CScrambler.h"
#include "picture/core/PictureFileReader.h"

#include <QBrush>
#include <QFile>
#include <QPainter>

#include <cstring>
#include <mutex>
#include <span>

// Built-in pictures live in a static library; their resource data must be
// registered by name before the first lookup.
static void InitBuiltinPictures() {
    // The macro declares an external function, so it must be expanded outside any namespace; that
    // is why this function stands apart from the helpers below.
    Q_INIT_RESOURCE(pictures);
}

namespace picture {
namespace {

constexpr const char* kNoMemory = "Can not allocate enough memory\t";

void EnsureBuiltinPictures() {
    static std::once_flag once;
    std::call_once(once, InitBuiltinPictures);
}

const char* ProtectedRefusalText(int status) {
    switch (status) {
    case kStatusBadPassword:
        return "the password is missing or wrong";
    case kStatusDamaged:
        return "the protected picture is damaged or cut off";
    case kStatusCannotOpen:
        return "the file cannot be opened or is empty";
    default:
        return "the protected picture cannot be read";
    }
}

// Only the reported byte count is clamped: 3,000,000,000 becomes 2,147,483,647, while the decoder
// still gets the full count.
int ClampToInt(std::size_t value) {
    return value > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(value);
}

} // namespace

CPicture::CPicture(QSize sizeHint) : sizeHint_(sizeHint) {}

CPicture::~CPicture() = default;

// messages is kept as a bare pointer and must outlive its use here. With display on but no
// messages, errors are only recorded in lastError_.
void CPicture::SetErrorDisplay(bool on, kit::Messages* messages) {
    errorDisplay_ = on;
    messages_ = messages;
}

void CPicture::SetError(const std::string& text, const char* caption) {
    lastError_ = text;
    if (errorDisplay_ && messages_)
        messages_->ShowOk(text, kit::MessageIcon::Error, caption);
}

// Number 12 with type "gif" gives ":/pictures/GIF/12".
QString CPicture::ResourcePath(int number, std::string_view type) {
    const std::string upper = kit::AsciiUpper(type);
    return QStringLiteral(":/pictures/%1/%2")
        .arg(QString::fromLatin1(upper.data(), static_cast<qsizetype>(upper.size())))
        .arg(number);
}

bool CPicture::Load(const std::string& path) {
    if (IsBuiltInPicturePath(path))
        return LoadPseudoPath(path);
    if (IsProtectedExtension(UpperExtension(path)))
        return LoadProtectedFile(path);
    return LoadPlainFile(path);
}

bool CPicture::LoadPseudoPath(const std::string& path) {
    const std::optional<BuiltInPicture> builtIn = ParseBuiltInPicturePath(path);
    return builtIn && LoadFromResource(builtIn->number, builtIn->type);
}

bool CPicture::LoadProtectedFile(const std::string& path) {
    // A text set on this picture wins, even an empty one; the shared setting is read only when
    // none was set.
    CScrambler scrambler(scrambleText_ ? *scrambleText_ : ScrambleKeyText());
    // A refusal returns before anything is freed, so the previous picture stays, unlike a failed
    // plain load.
    if (!scrambler.ReadProtected(kit::ResolveOnDisk(path), password_)) {
        // The reader keeps its own status; the reason is kept quietly too.
        lastError_ = ProtectedRefusalText(scrambler.status());
        return false;
    }
    // The scrambler must stay alive through this call, which reads its data. path_ is not set on
    // this route and keeps naming the last plain file.
    return LoadFromMemory(scrambler.data(), scrambler.dataLength());
}

bool CPicture::LoadPlainFile(const std::string& path) {
    sizeValid_ = false;
    Free();
    // Not blocking, so a FIFO with a picture's name cannot stall the player.
    PictureFileReader file;
    const std::span<const std::uint8_t> bytes =
        file.Open(kit::ResolveOnDisk(path)) ? file.Whole() : std::span<const std::uint8_t>{};
    // Checked after both Open and Whole, so one switch covers failures of either step.
    switch (file.failure()) {
    case PictureFileReader::Failure::None:
        break;
    case PictureFileReader::Failure::Open:
        SetError(std::strerror(file.openError()));
        return false;
    case PictureFileReader::Failure::TooLarge:
    case PictureFileReader::Failure::NoMemory:
        // The buffer's own message, captioned as the program's other errors.
        SetError(kNoMemory, "Error");
        return false;
    case PictureFileReader::Failure::Read:
        return false;
    }
    // An empty file gives 0 here, which makes ComputeSizeFromScreen leave sizeValid_ false and the
    // load fail.
    byteCount_ = ClampToInt(bytes.size());
    int dpiX = 96;
    int dpiY = 96;
    ScreenDotsPerInch(dpiX, dpiY);
    if (Decode(bytes.data(), bytes.size(), dpiX, dpiY))
        path_ = path;
    ComputeSizeFromScreen();
    return sizeValid_;
}

bool CPicture::LoadFromMemory(const std::uint8_t* bytes, std::size_t count) {
    Free();
    byteCount_ = bytes ? ClampToInt(count) : 0;
    // The old picture is already gone at this point, so null or empty input leaves this object
    // without one.
    if (!bytes || count == 0)
        return false;
    int dpiX = 96;
    int dpiY = 96;
    ScreenDotsPerInch(dpiX, dpiY);
    Decode(bytes, count, dpiX, dpiY);
    ComputeSizeFromScreen();
    return sizeValid_;
}

bool CPicture::LoadFromResource(int number, const std::string& type) {
    Free();
    // The lookup below finds nothing until the resource data is registered.
    EnsureBuiltinPictures();
    QFile resource(ResourcePath(number, type));
    if (!resource.exists()) {
        SetError("FindResource() Failed\t");
        return false;
    }
    if (!resource.open(QIODevice::ReadOnly)) {
        SetError("LoadResource() Failed\t");
        return false;
    }
    const QByteArray bytes = resource.readAll();
    if (bytes.isEmpty()) {
        SetError("LockResource() Failed\t");
        return false;
    }
    // Built-in pictures are sized at the resolution they were drawn for.
    const bool decoded = Decode(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                static_cast<std::size_t>(bytes.size()), 96, 96);
    // This route sets the sizes itself instead of calling ComputeSizeFromScreen, so success is
    // told by the return value; sizeValid_ stays false from Free.
    encodedSize_ = static_cast<int>(bytes.size());
    if (!decoded) {
        width_ = 0;
        height_ = 0;
        return false;
    }
    width_ = full_.width;
    height_ = full_.height;
    return true;
}

bool CPicture::Decode(const std::uint8_t* bytes, std::size_t count, int dpiX, int dpiY) {
    DecodeRequest request;
    // A hint with either side zero or negative counts as none, and the request keeps its default.
    if (!sizeHint_.isEmpty())
        request.hint = {sizeHint_.width(), sizeHint_.height()};
    request.dotsPerInchX = dpiX;
    request.dotsPerInchY = dpiY;
    return Keep(DecodePicture(bytes, count, request));
}

bool CPicture::Keep(DecodedPicture&& decoded) {
    // A refusal does not touch image_; callers call Free first so that no old picture is left. A
    // failed result without a reason of its own is reported as Damaged.
    if (!decoded.ok()) {
        // Said, not shown: bytes that are no picture have never brought up
        // a box, but whoever reports the failure can say why.
        lastError_ = !decoded.detail.empty() ? decoded.detail
                                             : RefusalText(decoded.refusal == PictureRefusal::None
                                                               ? PictureRefusal::Damaged
                                                               : decoded.refusal);
        return false;
    }
    image_ = std::move(decoded.image);
    full_ = decoded.full;
    // The cached copy is matched by size alone, so without this the previous picture would be
    // drawn again at the same target size.
    scaled_ = QImage();
    return true;
}

// Follows the end of LoadPlainFile step for step. A byteCount of 0 makes it return false even when
// the decoded picture is good.
bool CPicture::Adopt(const std::string& path, DecodedPicture&& decoded, std::size_t byteCount) {
    Free();
    byteCount_ = ClampToInt(byteCount);
    if (Keep(std::move(decoded)))
        path_ = path;
    ComputeSizeFromScreen();
    return sizeValid_;
}

// Needs byteCount_, image_ and full_ to be set already. A 4000 x 3000 picture kept as an 88 x 66
// raster still reports 4000 x 3000.
void CPicture::ComputeSizeFromScreen() {
    sizeValid_ = false;
    if (byteCount_ == 0)
        return;
    encodedSize_ = byteCount_;
    if (image_.isNull()) {
        width_ = 0;
        height_ = 0;
    } else {
        // Metafiles were already sized at the screen's resolution while decoding.
        width_ = full_.width;
        height_ = full_.height;
    }
    sizeValid_ = width_ >= 1 && height_ >= 1;
}

void CPicture::Free() {
    image_ = QImage();
    scaled_ = QImage();
    full_ = {};
    width_ = 0;
    height_ = 0;
    encodedSize_ = 0;
    sizeValid_ = false;
}

// An 800 x 600 raster is copied as it is into 800 x 600, through scaled_ into 400 x 300, and by
// the painter into 1000 x 300, because one side grows. An empty rectangle is a success with
// nothing drawn.
bool CPicture::Render(QPainter* painter, const kit::Rect& rect) {
    if (!painter || image_.isNull())
        return false;
    const int width = rect.Width();
    const int height = rect.Height();
    if (width <= 0 || height <= 0)
        return true;
    const QSize target(width, height);
    if (target == image_.size()) {
        painter->drawImage(QPoint(rect.left, rect.top), image_);
        return true;
    }
    if (width <= image_.width() && height <= image_.height()) {
        // Shrinking: an area-averaged copy looks right where the painter's
        // bilinear filter would alias.
        if (scaled_.size() != target)
            scaled_ = image_.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (scaled_.isNull()) {
            SetError(kNoMemory);
            return false;
        }
        painter->drawImage(QPoint(rect.left, rect.top), scaled_);
        return true;
    }
    // Saving and restoring keeps the smoothing hint from leaking into the caller's later drawing.
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(kit::ToQRect(rect), image_);
    painter->restore();
    return true;
}

bool CPicture::DrawFitted(QPainter* painter, const kit::Rect& rect) {
    return Render(painter, FitRect(rect, 1, width_, height_));
}

bool CPicture::RenderToBitmap(const QPaintDevice* reference, QImage& bitmap, int width, int height,
                              const QBrush* background) {
    if (width <= 0 || height <= 0)
        return false;
    QImage::Format format = QImage::Format_RGB32;
    // The device type is checked first because the cast is valid only for a real QImage.
    if (reference && reference->devType() == QInternal::Image) {
        const auto* image = static_cast<const QImage*>(reference);
        if (image->format() != QImage::Format_Invalid)
            format = image->format();
    }
    bitmap = QImage(width, height, format);
    if (bitmap.isNull()) {
        SetError(kNoMemory);
        return false;
    }
    // A fresh bitmap starts black, as the screen-compatible ones do.
    bitmap.fill(0);
    QPainter painter(&bitmap);
    if (background)
        painter.fillRect(QRect(0, 0, width, height), *background);
    return Render(&painter, kit::Rect{0, 0, width, height});
}

void CPicture::BlitBitmap(QPainter* painter, const kit::Rect& rect, const QImage& bitmap) {
    if (!painter || bitmap.isNull())
        return;
    // The source rectangle has the size of the target, so pixels are copied one to one.
    painter->drawImage(QPoint(rect.left, rect.top), bitmap,
                       QRect(0, 0, rect.Width(), rect.Height()));
}

} // namespace picture
