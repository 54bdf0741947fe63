#include "authoring/views/ThumbnailMaker.h"

#include "authoring/core/ExifThumbnail.h"
#include "authoring/core/ThumbnailRules.h"
#include "kit/core/ShowPath.h"
#include "picture/CPicture.h"
#include "picture/core/PictureGeometry.h"

#include <QBuffer>
#include <QImageReader>
#include <QTransform>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace authoring {
namespace {

// EXIF blocks are at most 64 KiB; other blocks before the frame header
// (colour profiles, XMP) rarely take more than this.
constexpr std::size_t kHeaderBytes = 256 * 1024;

/// The start of a file, and whether the file ends with a JPEG end marker. A
/// photo cut off in copying must fail as it does in the show, not show its
/// intact preview.
struct FileStart {
    std::vector<std::uint8_t> bytes;
    std::uint64_t fileBytes = 0;
    bool endsWithEndMarker = false;
};

FileStart ReadFileStart(const std::string& path) {
    FileStart start;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return start;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 4) {
        const auto size = static_cast<std::size_t>(st.st_size);
        start.fileBytes = static_cast<std::uint64_t>(st.st_size);
        start.bytes.resize(std::min(size, kHeaderBytes));
        const ssize_t got = ::pread(fd, start.bytes.data(), start.bytes.size(), 0);
        start.bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        std::uint8_t tail[2] = {};
        start.endsWithEndMarker =
            ::pread(fd, tail, 2, st.st_size - 2) == 2 && tail[0] == 0xFF && tail[1] == 0xD9;
    }
    ::close(fd);
    return start;
}

/// EXIF orientation as the transform that makes a stored picture upright
/// (x' = m11 x + m21 y, y' = m12 x + m22 y).
QTransform Upright(int orientation) {
    switch (orientation) {
    case 2: // mirrored left to right
        return {-1, 0, 0, 1, 0, 0};
    case 3: // upside down
        return {-1, 0, 0, -1, 0, 0};
    case 4: // mirrored top to bottom
        return {1, 0, 0, -1, 0, 0};
    case 5: // mirrored along the main diagonal
        return {0, 1, 1, 0, 0, 0};
    case 6: // a quarter turn clockwise
        return {0, 1, -1, 0, 0, 0};
    case 7: // mirrored along the other diagonal
        return {0, -1, -1, 0, 0, 0};
    case 8: // a quarter turn counter-clockwise
        return {0, -1, 1, 0, 0, 0};
    default:
        return {};
    }
}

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

} // namespace

QImage ThumbnailFromEmbeddedPreview(const std::string& path, int box) {
    // A protected picture is never read past its protection, whatever its
    // bytes look like.
    if (IsProtectedPicturePath(path))
        return {};
    const FileStart start = ReadFileStart(kit::ResolveOnDisk(path));
    // The show refuses files and pictures beyond these limits: so does the
    // grid, or it would show a picture that cannot be played.
    if (!start.endsWithEndMarker || start.fileBytes > picture::kMaxPictureFileBytes)
        return {};
    const auto header = ReadJpegHeader(start.bytes.data(), start.bytes.size());
    if (!header || header->previewLength == 0 ||
        !picture::IsAllowedPictureSize(header->width, header->height))
        return {};
    const std::uint8_t* previewBytes = start.bytes.data() + header->previewOffset;
    const auto preview = ReadJpegHeader(previewBytes, header->previewLength);
    if (!preview || !UseEmbeddedPreview(header->width, header->height, preview->width,
                                        preview->height, header->orientation, box))
        return {};

    const bool swap = SwapsSides(header->orientation);
    const ThumbnailSize size = swap ? ThumbnailSizeFor(header->height, header->width, box)
                                    : ThumbnailSizeFor(header->width, header->height, box);
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(previewBytes),
                                              static_cast<qsizetype>(header->previewLength));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // The preview carries no orientation of its own; the photo's applies.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (header->orientation != 1)
        image = image.transformed(Upright(header->orientation));
    image = image.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
    return image;
}

QImage MakeThumbnail(const std::string& path, const std::string& password, int box) {
    if (!IsVideoPath(path)) {
        QImage fromPreview = ThumbnailFromEmbeddedPreview(path, box);
        if (!fromPreview.isNull())
            return fromPreview;
    }
    return FromDecodedPicture(path, password, box);
}

} // namespace authoring
