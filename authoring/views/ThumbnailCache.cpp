#include "authoring/views/ThumbnailCache.h"

#include "authoring/core/ThumbnailCacheRules.h"
#include "authoring/core/ThumbnailRules.h"
#include "kit/Md5.h"
#include "kit/core/ShowPath.h"
#include "picture/PictureDecoder.h"
#include "picture/core/PictureFileReader.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace authoring {
namespace {

/// `root/below` and every missing folder on the way, made readable by the
/// owner only: thumbnails show what the pictures show.
bool MakePrivateFolder(const std::string& root, std::string_view below) {
    const std::string full = root + '/' + std::string(below);
    for (std::size_t at = full.find('/', 1); at != std::string::npos; at = full.find('/', at + 1))
        if (::mkdir(full.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    return ::mkdir(full.c_str(), 0700) == 0 || errno == EEXIST;
}

/// The entry's picture when it describes the file (null when its pixels
/// cannot be read); nothing when there is no current entry.
std::optional<QImage> ReadEntry(const std::string& entry, const std::string& uri, long long mtime) {
    // Opened by name and read as PNG: given a file name, Qt's reader would
    // probe a missing entry under every suffix it knows, twice.
    QFile file(QString::fromStdString(entry));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&file, "png");
    if (!reader.canRead())
        return std::nullopt;
    // Read whole: text chunks after the pixel data are known only then, and
    // other writers put the keys there.
    QImage image = reader.read();
    if (!IsCurrentEntry(image.text(QStringLiteral("Thumb::URI")).toStdString(),
                        image.text(QStringLiteral("Thumb::MTime")).toStdString(), uri, mtime))
        return std::nullopt;
    return image;
}

/// Written under a temporary name in the same folder, then renamed over the
/// entry: a reader sees the old entry or the whole new one, never a part.
void WriteEntry(const std::string& entry, QImage image, const std::string& uri, long long mtime) {
    const std::size_t slash = entry.find_last_of('/');
    QTemporaryFile file(QString::fromStdString(entry.substr(0, slash + 1) + ".montarra-XXXXXX"));
    // QTemporaryFile makes its file with mode 0600, as the cache asks.
    if (!file.open())
        return;
    image.setText(QStringLiteral("Thumb::URI"), QString::fromStdString(uri));
    image.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
    image.setText(QStringLiteral("Software"), QStringLiteral("Montarra"));
    QImageWriter writer(&file, "png");
    // Any PNG compression serves the cache. Qt's PNG writer turns quality into
    // the zlib level; 89 is its fastest level that still compresses: a
    // 128-pixel photo takes under 1 ms and ~12 KB instead of ~5 ms and ~10 KB.
    writer.setQuality(89);
    if (!writer.write(image) || !file.flush())
        return;
    if (std::rename(file.fileName().toLocal8Bit().constData(), entry.c_str()) == 0)
        file.setAutoRemove(false);
}

/// True when the picture passes the limits a decode checks first: a regular
/// file of allowed length whose header claims an allowed size. Entries come
/// from other programs too, which may have made one for a picture the show
/// refuses; only the header is read.
bool WithinPictureLimits(const std::string& onDisk) {
    picture::PictureFileReader& reader = picture::PictureFileReader::ForThisThread();
    if (!reader.Open(onDisk))
        return false;
    picture::DecodeRequest request;
    picture::ScreenDotsPerInch(request.dotsPerInchX, request.dotsPerInchY);
    std::optional<picture::PixelSize> size;
    // Most headers sit in the first few kilobytes; large EXIF blocks and
    // colour profiles push a JPEG's frame header further.
    for (const std::size_t bytes : {std::size_t{16} << 10, std::size_t{256} << 10}) {
        const auto start = reader.Start(bytes);
        size = picture::ReadPictureSize(start.data(), start.size(), request);
        if (size || start.size() < bytes)
            break;
    }
    reader.Close();
    return size.has_value();
}

/// `image` shrunk into a `box` square; never enlarged.
QImage FitBox(const QImage& image, int box) {
    const ThumbnailSize size = ThumbnailSizeFor(image.width(), image.height(), box);
    if (size.width == image.width() && size.height == image.height())
        return image.convertToFormat(QImage::Format_RGB32);
    return image.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

ThumbnailCache ThumbnailCache::ForUser() {
    return ThumbnailCache(ThumbnailCacheRoot(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")));
}

std::string ThumbnailCache::EntryPath(const std::string& path, std::string_view folder) const {
    return root_ + '/' + std::string(folder) + '/' + CacheEntryName(kit::Md5Hex(FileUri(path)));
}

QImage ThumbnailCache::Thumbnail(const std::string& path, const std::string& password, int box,
                                 const ThumbnailMaker& make, CacheFill* fill) const {
    CacheFill unused;
    CacheFill& found = fill ? *fill : unused;
    const std::string onDisk = kit::ResolveOnDisk(path);
    const std::optional<CacheFolder> folder = CacheFolderFor(box);
    struct stat st {};
    if (!folder || !MayUseThumbnailCache(onDisk, root_) || ::stat(onDisk.c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode) || ::access(onDisk.c_str(), R_OK) != 0) {
        found = CacheFill::NotCached;
        return make(path, password, box);
    }

    const std::string uri = FileUri(onDisk);
    const long long mtime = static_cast<long long>(st.st_mtime);
    const std::string entry = EntryPath(onDisk, folder->name);
    if (const auto cached = ReadEntry(entry, uri, mtime);
        cached && !cached->isNull() && WithinPictureLimits(onDisk)) {
        found = CacheFill::Current;
        return FitBox(*cached, box);
    }
    // A failure recorded for this very version of the file is not tried again.
    found = CacheFill::Failed;
    const std::string failure = EntryPath(onDisk, kFailFolder);
    if (ReadEntry(failure, uri, mtime))
        return {};

    const QImage made = make(path, password, folder->size);
    if (made.isNull()) {
        if (MakePrivateFolder(root_, kFailFolder)) {
            QImage empty(1, 1, QImage::Format_ARGB32);
            empty.fill(Qt::transparent);
            WriteEntry(failure, empty, uri, mtime);
        }
        return {};
    }
    found = CacheFill::Made;
    if (MakePrivateFolder(root_, folder->name))
        WriteEntry(entry, made, uri, mtime);
    return FitBox(made, box);
}

ThumbnailMaker CachedThumbnailMaker(ThumbnailCache cache, ThumbnailMaker make) {
    return [cache = std::move(cache),
            make = std::move(make)](const std::string& path, const std::string& password, int box) {
        return cache.Thumbnail(path, password, box, make);
    };
}

} // namespace authoring
