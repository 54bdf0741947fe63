#pragma once
// The rules of the desktop's shared thumbnail cache: where it lives, which
// size folder serves a thumbnail box, the URI an entry is keyed by, and when
// an entry still describes its file. File managers write the same entries,
// so a folder one of them has shown needs no decoding here.

#include <optional>
#include <string>
#include <string_view>

namespace authoring {

/// `$XDG_CACHE_HOME/thumbnails`, or `$HOME/.cache/thumbnails` when that is
/// unset, blank or not absolute; empty when neither gives a folder.
std::string ThumbnailCacheRoot(const char* xdgCacheHome, const char* home);

/// A size folder of the cache and the long side of its entries.
struct CacheFolder {
    std::string_view name;
    int size = 0;
    friend bool operator==(const CacheFolder&, const CacheFolder&) = default;
};

/// The folder whose entries are at least `box` pixels: normal (128) or
/// large (256); nothing for a larger box.
std::optional<CacheFolder> CacheFolderFor(int box);

/// Where this program records the pictures it could not read, below the
/// cache root: other programs may read what this one cannot.
inline constexpr std::string_view kFailFolder = "fail/montarra-1.0";

/// The `file://` URI of an absolute path, every byte outside the unreserved
/// and path characters percent-encoded (upper-case hex).
std::string FileUri(std::string_view absolutePath);

/// The entry's name: the lower-case hex MD5 of the URI, then ".png".
std::string CacheEntryName(std::string_view md5Hex);

/// An entry describes the file when it names the same URI and its modification
/// time (whole seconds, as text) equals the file's.
bool IsCurrentEntry(std::string_view storedUri, std::string_view storedMTime, std::string_view uri,
                    long long fileMTime);

/// Removes the entries (normal, large and every program's fail folder) of the
/// file whose URI has the MD5 `md5Hex`: what a program owes the cache when it
/// replaces a file, and what protecting a picture needs, as its plain
/// thumbnail would otherwise show it past the protection.
void ForgetThumbnails(std::string_view cacheRoot, std::string_view md5Hex);

/// Pictures whose thumbnails may be read from and written to the shared
/// cache: not protected pictures (their thumbnails would leak past the
/// protection), not videos (they show a built-in picture), nothing inside
/// the cache itself.
bool MayUseThumbnailCache(std::string_view path, std::string_view cacheRoot);

} // namespace authoring
