/*
 * Decides which pictures may use the shared thumbnail cache, where their entries lie and whether a
 * stored entry still fits its file. An entry is found through the root, a size folder and a name
 * made from the MD5 of the file's URI, which the caller computes. The functions keep no state;
 * only ForgetThumbnails changes the disk.
 */
#include "authoring/core/ThumbnailCacheRules.h"

#include "authoring/core/ThumbnailRules.h"
#include "kit/core/FolderListing.h"

#include <unistd.h>

#include <charconv>
#include <vector>

namespace authoring {

std::string ThumbnailCacheRoot(const char* xdgCacheHome, const char* home) {
    if (xdgCacheHome && xdgCacheHome[0] == '/')
        return std::string(xdgCacheHome) + "/thumbnails";
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/thumbnails";
    return {};
}

// A box of 88 uses "normal", one of 176 uses "large", and 257 gets no folder because its entries
// would have to be enlarged.
std::optional<CacheFolder> CacheFolderFor(int box) {
    if (box <= 0)
        return std::nullopt;
    if (box <= 128)
        return CacheFolder{"normal", 128};
    if (box <= 256)
        return CacheFolder{"large", 256};
    return std::nullopt;
}

std::string FileUri(std::string_view absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : absolutePath) {
        // Where char is signed, a byte such as 0xC3 would be negative and index outside kHex; as
        // unsigned it gives "%C3". A space becomes "%20", and "%" itself is encoded too.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') ||
                           std::string_view("-._~/!$&'()*+,;=:@").find(c) != std::string_view::npos;
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 15];
        }
    }
    return uri;
}

std::string CacheEntryName(std::string_view md5Hex) {
    return std::string(md5Hex) + ".png";
}

bool IsCurrentEntry(std::string_view storedUri, std::string_view storedMTime, std::string_view uri,
                    long long fileMTime) {
    if (storedUri != uri || storedMTime.empty())
        return false;
    long long stored = 0;
    const char* end = storedMTime.data() + storedMTime.size();
    const auto [at, error] = std::from_chars(storedMTime.data(), end, stored);
    // The whole text must be a number: "12.5" stops at the dot, before the end, and is not
    // accepted as 12.
    return error == std::errc() && at == end && stored == fileMTime;
}

bool MayUseThumbnailCache(std::string_view path, std::string_view cacheRoot) {
    if (path.empty() || path.front() != '/' || cacheRoot.empty())
        return false;
    if (IsProtectedPicturePath(path) || IsVideoPath(path))
        return false;
    // The separator check keeps "/c/thumbnails2/a.png" from counting as inside "/c/thumbnails".
    // The comparison is by text alone.
    const bool insideCache = path.size() > cacheRoot.size() &&
                             path.substr(0, cacheRoot.size()) == cacheRoot &&
                             path[cacheRoot.size()] == '/';
    return !insideCache;
}

void ForgetThumbnails(std::string_view cacheRoot, std::string_view md5Hex) {
    // An empty root would turn the folders below into "/normal" and "/large" at the top of the
    // file system.
    if (cacheRoot.empty())
        return;
    const std::string root(cacheRoot);
    const std::string name = CacheEntryName(md5Hex);
    std::vector<std::string> folders = {root + "/normal", root + "/large"};
    for (const kit::FolderEntry& entry : kit::ListFolder(root + "/fail"))
        if (entry.isFolder)
            folders.push_back(root + "/fail/" + entry.name);
    // unlink removes a name, never what a link there points to.
    for (const std::string& folder : folders)
        ::unlink((folder + "/" + name).c_str());
}

} // namespace authoring
