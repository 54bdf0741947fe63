#include "authoring/views/ThumbnailMaker.h"

#include "authoring/core/ExifThumbnail.h"
#include "authoring/core/ThumbnailRules.h"
#include "kit/core/ShowPath.h"
#include "picture/CPicture.h"
#include "picture/UprightJpeg.h"
#include "picture/core/PictureFileReader.h"
#include "picture/core/PictureGeometry.h"

#include <QBuffer>
#include <QImageReader>

#include <optional>
#include <span>

namespace authoring {
namespace {

// EXIF blocks are at most 64 KiB; other blocks before the frame header
// (colour profiles, XMP) rarely take more than this.
constexpr std::size_t kHeaderBytes = 256 * 1024;

QImage FromDecodedPicture(const std::string& path, const std::string& password, int box) {
    picture::CPicture picture(QSize(box, box));
    picture.SetPassword(password);
    const bool loaded = IsVideoPath(path) ? picture.LoadFromResource(kVideoPictureResource, "BMP")
                                          : picture.Load(path);
    if (!loaded || !picture.hasPicture())
        return {};
    const ThumbnailSize size = ThumbnailSizeFor(picture.width(), picture.height(), box);
    QImage bitmap;
    if (!picture.RenderToBitmap(nullptr, bitmap, size.width, size.height, nullptr))
        return {};
    return bitmap;
}

/// The upright thumbnail size of the picture `header` describes.
ThumbnailSize UprightSize(const JpegHeader& header, int box) {
    return picture::OrientationSwapsSides(header.orientation)
               ? ThumbnailSizeFor(header.height, header.width, box)
               : ThumbnailSizeFor(header.width, header.height, box);
}

/// The EXIF preview, when it shows the same picture at enough pixels.
QImage FromPreview(std::span<const std::uint8_t> start, const JpegHeader& header, int box) {
    const std::uint8_t* previewBytes = start.data() + header.previewOffset;
    const auto preview = ReadJpegHeader(previewBytes, header.previewLength);
    if (!preview || !UseEmbeddedPreview(header.width, header.height, preview->width,
                                        preview->height, header.orientation, box))
        return {};
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(previewBytes),
                                              static_cast<qsizetype>(header.previewLength));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // The preview carries no orientation of its own; the photo's applies.
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    const ThumbnailSize size = UprightSize(header, box);
    return picture::UprightAt(image, header.orientation, QSize(size.width, size.height));
}

/// The whole photo decoded scaled in libjpeg's DCT, then shrunk smoothly.
QImage FromScaledDecode(std::span<const std::uint8_t> whole, const JpegHeader& header, int box) {
    const ThumbnailSize size = UprightSize(header, box);
    return picture::DecodeJpegUpright(whole.data(), whole.size(), header.orientation,
                                      QSize(size.width, size.height), false);
}

/// A JPEG's header from its first bytes, when its size may be decoded; the
/// reader stays open on the file.
std::optional<JpegHeader> OpenJpeg(picture::PictureFileReader& reader, const std::string& path) {
    if (!reader.Open(kit::ResolveOnDisk(path)))
        return std::nullopt;
    const auto start = reader.Start(kHeaderBytes);
    return ReadJpegHeader(start.data(), start.size());
}

/// The EXIF preview of the JPEG open in `reader`, when it may stand for the
/// photo. A photo cut off in copying must fail as it does in the show, not
/// show its intact preview.
QImage PreviewThumbnail(picture::PictureFileReader& reader, const JpegHeader& header, int box) {
    if (header.previewLength == 0 || !reader.EndsWithJpegEnd())
        return {};
    return FromPreview(reader.Start(kHeaderBytes), header, box);
}

/// Closes the thread's reader whichever way a thumbnail ends.
struct ClosesReader {
    picture::PictureFileReader& reader;
    ~ClosesReader() { reader.Close(); }
};

} // namespace

QImage ThumbnailFromEmbeddedPreview(const std::string& path, int box) {
    // A protected picture is never read past its protection, whatever its
    // bytes look like.
    if (IsProtectedPicturePath(path))
        return {};
    picture::PictureFileReader& reader = picture::PictureFileReader::ForThisThread();
    const ClosesReader closes{reader};
    const auto header = OpenJpeg(reader, path);
    // The show refuses files and pictures beyond its limits: so does the
    // grid, or it would show a picture that cannot be played.
    if (!header || !picture::IsAllowedPictureSize(header->width, header->height))
        return {};
    return PreviewThumbnail(reader, *header, box);
}

QImage MakeThumbnail(const std::string& path, const std::string& password, int box) {
    // Videos show a built-in picture; protected pictures are read through
    // their protection only.
    if (IsVideoPath(path) || IsProtectedPicturePath(path))
        return FromDecodedPicture(path, password, box);
    {
        picture::PictureFileReader& reader = picture::PictureFileReader::ForThisThread();
        const ClosesReader closes{reader};
        const auto header = OpenJpeg(reader, path);
        if (header) {
            if (!picture::IsAllowedPictureSize(header->width, header->height))
                return {};
            QImage fromPreview = PreviewThumbnail(reader, *header, box);
            if (!fromPreview.isNull())
                return fromPreview;
            QImage decoded = FromScaledDecode(reader.Whole(), *header, box);
            if (!decoded.isNull())
                return decoded;
        }
    }
    // Other formats, and JPEGs the fast path refused (damaged, cut off, an
    // unusual layout): the show's own loader decides, with its own failures.
    return FromDecodedPicture(path, password, box);
}

} // namespace authoring
