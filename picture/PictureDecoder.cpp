#include "picture/PictureDecoder.h"

#include "picture/DrawableImage.h"
#include "picture/HeifDecoder.h"
#include "picture/JxlDecoder.h"
#include "picture/MetafileDecoder.h"
#include "picture/UprightJpeg.h"
#include "picture/core/BmpDecoder.h"
#include "picture/core/GifCheck.h"
#include "picture/core/JpegCheck.h"
#include "picture/core/MetafileHeader.h"
#include "picture/core/PictureFormat.h"
#include "picture/core/PictureGeometry.h"
#include "platform/metadata/RawPreview.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QThread>
#include <QTransform>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace picture {
namespace {

const char* QtFormatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Ico:
        return "ico";
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Webp:
        return "webp";
    case PictureFormat::Tiff:
        return "tiff";
    default:
        return nullptr;
    }
}

/// The reader takes the plugin or built-in handler that names the format and
/// nothing else. Left to find one itself, QImageReader asks every installed
/// image plugin whether it reads the format, and asking loads it: a JPEG
/// would load the WebP, MNG, TIFF and other plugins with their libraries
/// first, the JPEG plugin coming last.
void OnlyTheNamedFormat(QImageReader& reader) {
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
}

// Qt builds the transformations from bits: Rotate270 is 7, which is Rotate180 (3) plus Rotate90
// (4). Testing the one bit therefore finds both quarter turns and their mirrored forms.
bool SwapsSides(QImageIOHandler::Transformations transformation) {
    return transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

/// The EXIF orientation number Qt's reader read as `transformation`.
int ExifOrientation(QImageIOHandler::Transformations transformation) {
    switch (static_cast<int>(transformation)) {
    case QImageIOHandler::TransformationMirror:
        return 2;
    case QImageIOHandler::TransformationRotate180:
        return 3;
    case QImageIOHandler::TransformationFlip:
        return 4;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return 5;
    case QImageIOHandler::TransformationRotate90:
        return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return 7;
    case QImageIOHandler::TransformationRotate270:
        return 8;
    default:
        return 1;
    }
}

DecodedPicture DecodeOwnBmp(const std::uint8_t* bytes, std::size_t count,
                            const DecodeRequest& request) {
    // Decoded at the size it will be drawn: a small file may claim a picture
    // of gigabytes.
    auto pixels = DecodeBmp(bytes, count, request.hint);
    if (!pixels)
        return RefusedPicture(PictureRefusal::Damaged);
    // The image takes the decoder's pixels over instead of copying them.
    auto owned = std::make_unique<std::vector<std::uint32_t>>(std::move(pixels->argb));
    QImage image(
        reinterpret_cast<uchar*>(owned->data()), pixels->width, pixels->height, pixels->width * 4,
        pixels->hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32,
        [](void* data) { delete static_cast<std::vector<std::uint32_t>*>(data); }, owned.get());
    if (image.isNull())
        return RefusedPicture(PictureRefusal::NoMemory);
    owned.release();
    DecodedPicture result;
    result.full = pixels->full;
    result.image = DrawableAt(std::move(image), DecodeSizeFor(result.full, request.hint));
    return result;
}

/// An icon file holds one picture per size (and depth). The reader would take
/// the first, often the smallest; the one that looks best is the smallest that
/// fills the drawn size on one side at least, else the largest. The sizes come
/// from the entries' headers, so choosing decodes nothing.
void ChooseIcon(QImageReader& reader, PixelSize hint) {
    const int count = reader.imageCount();
    int best = -1;
    std::int64_t bestPixels = 0;
    bool bestCovers = false;
    for (int i = 0; i < count; ++i) {
        if (!reader.jumpToImage(i))
            break;
        const QSize size = reader.size();
        if (!size.isValid() || !IsAllowedPictureSize(size.width(), size.height()))
            continue;
        const std::int64_t pixels = std::int64_t{size.width()} * size.height();
        const bool covers =
            !hint.isEmpty() && (size.width() >= hint.width || size.height() >= hint.height);
        const bool better = best < 0 || (covers && !bestCovers) ||
                            (covers && bestCovers && pixels < bestPixels) ||
                            (!covers && !bestCovers && pixels > bestPixels);
        if (better) {
            best = i;
            bestPixels = pixels;
            bestCovers = covers;
        }
    }
    reader.jumpToImage(best < 0 ? 0 : best);
}

DecodedPicture DecodeRaster(const std::uint8_t* bytes, std::size_t count, PictureFormat format,
                            const DecodeRequest& request) {
    DecodedPicture result;
    result.refusal = PictureRefusal::Damaged;
    if ((format == PictureFormat::Jpeg && !IsCompleteJpeg(bytes, count)) ||
        (format == PictureFormat::Gif && !IsCompleteGif(bytes, count)))
        return result;
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes),
                                                    static_cast<qsizetype>(count));
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return result;
    QImageReader reader(&buffer, QtFormatName(format));
    OnlyTheNamedFormat(reader);
    reader.setAutoTransform(true);
    if (format == PictureFormat::Ico)
        ChooseIcon(reader, request.hint);
    const QSize stored = reader.size();
    if (!stored.isValid())
        return result;
    if (!IsAllowedPictureSize(stored.width(), stored.height()))
        return RefusedPicture(PictureRefusal::TooLarge);
    // Enough for the largest picture we accept; Qt's default refuses ordinary
    // 40-megapixel photos.
    reader.setAllocationLimit(static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024)));

    const bool swap = SwapsSides(reader.transformation());
    result.full = swap ? PixelSize{stored.height(), stored.width()}
                       : PixelSize{stored.width(), stored.height()};
    PixelSize target = DecodeSizeFor(result.full, request.hint);
    if (format == PictureFormat::Jpeg) {
        // libjpeg-turbo straight, scaled in the DCT, then one smooth shrink:
        // Qt's reader takes the slow transform and scales twice. Layouts the
        // fast decoder refuses go on to Qt's reader below.
        QImage fast = DecodeJpegUpright(bytes, count, ExifOrientation(reader.transformation()),
                                        QSize(target.width, target.height), true);
        if (!fast.isNull()) {
            result.refusal = PictureRefusal::None;
            result.image = Drawable(std::move(fast));
            return result;
        }
    }
    // The JPEG decoder scales in the DCT and then to the exact size; the size
    // is given as stored, before the orientation is applied. Other handlers
    // read the whole picture, which is scaled below.
    const bool handlerScales =
        target != result.full && reader.supportsOption(QImageIOHandler::ScaledSize);
    if (handlerScales)
        reader.setScaledSize(swap ? QSize(target.height, target.width)
                                  : QSize(target.width, target.height));
    QImage image = reader.read();
    if (image.isNull()) {
        // Qt's own JPEG, GIF and ICO failures have always been "damaged";
        // the newer formats' plugins say what went wrong.
        if (format == PictureFormat::Png || format == PictureFormat::Webp ||
            format == PictureFormat::Tiff)
            return UndecodablePicture(format, reader.errorString().toStdString());
        return result;
    }
    result.refusal = PictureRefusal::None;
    if (!handlerScales && image.size() != QSize(result.full.width, result.full.height)) {
        // The picture is larger than its header said (a GIF frame reaching past
        // its screen grows the screen): what was read is the picture, not
        // something to stretch to the header's size.
        if (!IsAllowedPictureSize(image.width(), image.height()))
            return RefusedPicture(PictureRefusal::TooLarge);
        result.full = {image.width(), image.height()};
        target = DecodeSizeFor(result.full, request.hint);
    }
    result.image = DrawableAt(std::move(image), target);
    if (result.image.isNull())
        result.refusal = PictureRefusal::NoMemory;
    return result;
}

DecodedPicture DecodeMetafile(const std::uint8_t* bytes, std::size_t count,
                              const DecodeRequest& request) {
    DecodedPicture result;
    const auto header = ReadMetafileHeader(bytes, count);
    if (!header)
        return RefusedPicture(PictureRefusal::Damaged);
    result.full = {HimetricToPixels(header->himetricWidth, request.dotsPerInchX),
                   HimetricToPixels(header->himetricHeight, request.dotsPerInchY)};
    if (!IsAllowedPictureSize(result.full.width, result.full.height))
        return RefusedPicture(PictureRefusal::TooLarge);
    // The converter would give a blank picture that looks like success.
    if (header->emfPlusOnly)
        return RefusedPicture(PictureRefusal::EmfPlusOnly);
    const PixelSize target = DecodeSizeFor(result.full, request.hint);
    result.image = MetafileDecoder::For(header->kind)
                       ->Render(bytes, count, QSize(target.width, target.height));
    if (result.image.isNull())
        result.refusal = PictureRefusal::Damaged;
    return result;
}

// A RAW's preview is stored as the sensor lies; the RAW's orientation turns it.
QImage TurnedByOrientation(const QImage& image, int orientation) {
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    case 5:
        return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7:
        return image.transformed(QTransform().rotate(90)).mirrored(false, true);
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

// The camera's own JPEG (or TIFF) preview inside a RAW, at the size asked for
// and turned as the RAW says. A TIFF taken for a RAW by its maker's name that
// holds no preview is decoded as the TIFF it is.
DecodedPicture DecodeCameraRaw(const std::uint8_t* bytes, std::size_t count,
                               const DecodeRequest& request) {
    const std::optional<platform::RawPreview> preview = platform::LargestRawPreview(bytes, count);
    const bool tiff =
        count >= 4 && (std::memcmp(bytes, "II*\0", 4) == 0 || std::memcmp(bytes, "MM\0*", 4) == 0);
    if (!preview) {
        if (tiff) {
            DecodedPicture asTiff = DecodeRaster(bytes, count, PictureFormat::Tiff, request);
            if (asTiff.ok())
                return asTiff;
        }
        return UndecodablePicture(PictureFormat::CameraRaw, "it holds no preview");
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(preview->bytes.data());
    const std::size_t size = preview->bytes.size();
    const PictureFormat format = SniffPictureFormat(data, size);
    if (format != PictureFormat::Jpeg && format != PictureFormat::Tiff &&
        format != PictureFormat::Png)
        return UndecodablePicture(PictureFormat::CameraRaw, "its preview is of no known format");
    const bool swap = OrientationSwapsSides(preview->orientation);
    DecodeRequest stored = request;
    if (swap)
        stored.hint = {request.hint.height, request.hint.width};
    DecodedPicture result = DecodeRaster(data, size, format, stored);
    if (!result.ok())
        return result.refusal == PictureRefusal::TooLarge
                   ? result
                   : UndecodablePicture(PictureFormat::CameraRaw, "its preview is damaged");
    if (preview->orientation != 1) {
        result.image = TurnedByOrientation(result.image, preview->orientation);
        if (swap)
            result.full = {result.full.height, result.full.width};
    }
    return result;
}

DecodedPicture DecodeAnyPicture(const std::uint8_t* bytes, std::size_t count,
                                const DecodeRequest& request) {
    if (!bytes || count == 0)
        return RefusedPicture(PictureRefusal::Empty);
    const PictureFormat format = SniffPictureFormat(bytes, count);
    switch (format) {
    case PictureFormat::Unknown:
        return RefusedPicture(PictureRefusal::UnknownFormat);
    case PictureFormat::Wmf:
    case PictureFormat::Emf:
        return DecodeMetafile(bytes, count, request);
    case PictureFormat::Bmp:
        // Qt's reader refuses variants programs write every day (top-down
        // palette pictures, OS/2 headers, short palettes) and shows cut-off
        // files with made-up pixels; our reader knows them all and refuses
        // what is broken.
        return DecodeOwnBmp(bytes, count, request);
    case PictureFormat::Dib: {
        // What the clipboard and some programs save: the bitmap without its
        // file header. Given one, it is a BMP like any other.
        const std::vector<std::uint8_t> file = DibAsBmpFile(bytes, count);
        return DecodeOwnBmp(file.data(), file.size(), request);
    }
    case PictureFormat::Heic:
    case PictureFormat::Avif:
        return DecodeHeif(bytes, count, format, request);
    case PictureFormat::Jxl:
        return DecodeJxl(bytes, count, request);
    case PictureFormat::CameraRaw:
        return DecodeCameraRaw(bytes, count, request);
    default:
        return DecodeRaster(bytes, count, format, request);
    }
}

// The stored size Qt's reader for `format` finds in the header.
std::optional<PixelSize> QtReaderSize(const std::uint8_t* bytes, std::size_t count,
                                      PictureFormat format, const DecodeRequest& request) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes),
                                              static_cast<qsizetype>(count));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer, QtFormatName(format));
    OnlyTheNamedFormat(reader);
    if (format == PictureFormat::Ico)
        ChooseIcon(reader, request.hint);
    const QSize stored = reader.size();
    if (!stored.isValid())
        return std::nullopt;
    return PixelSize{stored.width(), stored.height()};
}

std::optional<PixelSize> ReadAnyPictureSize(const std::uint8_t* bytes, std::size_t count,
                                            const DecodeRequest& request) {
    std::optional<PixelSize> size;
    switch (const PictureFormat format = SniffPictureFormat(bytes, count)) {
    case PictureFormat::Unknown:
        return std::nullopt;
    case PictureFormat::Wmf:
    case PictureFormat::Emf:
        if (const auto header = ReadMetafileHeader(bytes, count))
            size = PixelSize{HimetricToPixels(header->himetricWidth, request.dotsPerInchX),
                             HimetricToPixels(header->himetricHeight, request.dotsPerInchY)};
        break;
    case PictureFormat::Bmp:
        size = BmpSize(bytes, count);
        break;
    case PictureFormat::Dib: {
        const std::vector<std::uint8_t> file = DibAsBmpFile(bytes, count);
        size = BmpSize(file.data(), file.size());
        break;
    }
    case PictureFormat::Heic:
    case PictureFormat::Avif:
        size = HeifSize(bytes, count);
        break;
    case PictureFormat::Jxl:
        size = JxlSize(bytes, count);
        break;
    case PictureFormat::CameraRaw:
        // The preview's size as stored, like a JPEG's before its orientation.
        if (const auto preview = platform::LargestRawPreview(bytes, count))
            size = PixelSize{preview->width, preview->height};
        else if (std::memcmp(bytes, "II*\0", 4) == 0 || std::memcmp(bytes, "MM\0*", 4) == 0)
            size = QtReaderSize(bytes, count, PictureFormat::Tiff, request);
        break;
    default:
        size = QtReaderSize(bytes, count, format, request);
    }
    if (!size || !IsAllowedPictureSize(size->width, size->height))
        return std::nullopt;
    return size;
}

} // namespace

DecodedPicture DecodePicture(const std::uint8_t* bytes, std::size_t count,
                             const DecodeRequest& request) {
    // Sizes are checked before memory is taken, yet a picture within them may
    // still not fit the memory there is: it is refused as a damaged one, and
    // the program goes on.
    try {
        return DecodeAnyPicture(bytes, count, request);
    } catch (const std::bad_alloc&) {
        return RefusedPicture(PictureRefusal::NoMemory);
    }
}

std::optional<PixelSize> ReadPictureSize(const std::uint8_t* bytes, std::size_t count,
                                         const DecodeRequest& request) {
    try {
        return ReadAnyPictureSize(bytes, count, request);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

void ScreenDotsPerInch(int& x, int& y) {
    // Screens belong to the window thread. Thumbnails decode on a worker, which
    // takes the resolution the window thread last read.
    static std::atomic<int> cachedX{0};
    static std::atomic<int> cachedY{0};
    x = 96;
    y = 96;
    if (!qGuiApp)
        return;
    const bool windowThread = QThread::currentThread() == qGuiApp->thread();
    // Zero means that the window thread has not stored a reading yet.
    if (!windowThread && cachedX.load() > 0) {
        x = cachedX.load();
        y = cachedY.load();
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int readX = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
        const int readY = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
        // A screen that reports no usable value on either axis leaves both at 96.
        if (readX > 0 && readY > 0) {
            x = readX;
            y = readY;
        }
    }
    if (windowThread) {
        cachedX.store(x);
        cachedY.store(y);
    }
}

} // namespace picture
