#pragma once
// The desktop's shared thumbnail cache, read before a picture is decoded and
// written after: a second visit of a folder, or a folder a file manager has
// shown, costs a PNG read per picture.

#include "authoring/views/ThumbnailMaker.h"

#include <QImage>

#include <string>

namespace authoring {

/// What a cache visit found or did.
enum class CacheFill {
    Current,   ///< a current entry was there
    Made,      ///< the thumbnail was made and written
    Failed,    ///< the picture cannot be read (recorded, or recorded before)
    NotCached, ///< the picture never enters the cache (protected, a video, missing)
};

class ThumbnailCache {
public:
    /// A cache below `root` (the `thumbnails` folder); an empty root is no cache.
    explicit ThumbnailCache(std::string root) : root_(std::move(root)) {}
    /// The current user's cache, from the environment.
    static ThumbnailCache ForUser();

    const std::string& root() const { return root_; }

    /// The picture's thumbnail in a `box` square: from a current entry,
    /// else made by `make` at the entry size and written. Null when the
    /// picture cannot be read, or a current failure entry says so.
    QImage Thumbnail(const std::string& path, const std::string& password, int box,
                     const ThumbnailMaker& make, CacheFill* fill = nullptr) const;

    /// The entry file of `path` in `folder` ("normal", "large", kFailFolder).
    std::string EntryPath(const std::string& path, std::string_view folder) const;

private:
    std::string root_;
};

/// A maker that goes through `cache` first and uses `make` for the rest.
ThumbnailMaker CachedThumbnailMaker(ThumbnailCache cache, ThumbnailMaker make = MakeThumbnail);

} // namespace authoring
