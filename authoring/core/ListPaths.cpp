/*
 * Compares and rewrites paths as text alone: the disk is not asked, and "." or ".." parts are not
 * resolved. CutFolder and RelativeToFolder both start with IsInsideFolder. A path inside loses the
 * folder's prefix; for one elsewhere RelativeToFolder climbs from the folder to the last shared
 * component and goes down again.
 */
#include "authoring/core/ListPaths.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"

#include <vector>

namespace authoring {
namespace {

// Stops at one character, so the root "/" stays a folder instead of becoming empty.
std::string_view WithoutTrailingSeparators(std::string_view folder) {
    while (folder.size() > 1 && kit::IsSeparator(folder.back()))
        folder.remove_suffix(1);
    return folder;
}

// The views point into the characters of `path` and must not outlive them. Empty parts are
// dropped: "/shows//a/" gives "shows" and "a".
std::vector<std::string_view> Components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || kit::IsSeparator(path[i])) {
            if (i > start)
                parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

} // namespace

bool IsInsideFolder(std::string_view path, std::string_view folder) {
    folder = WithoutTrailingSeparators(folder);
    if (folder.empty() || path.size() < folder.size())
        return false;
    if (!kit::EqualsIgnoreCase(path.substr(0, folder.size()), folder))
        return false;
    // "/shows" must not take in "/showtime/a.jpg".
    return path.size() == folder.size() || kit::IsSeparator(folder.back()) ||
           kit::IsSeparator(path[folder.size()]);
}

std::string CutFolder(std::string_view path, std::string_view folder) {
    if (!IsInsideFolder(path, folder))
        return std::string(path);
    folder = WithoutTrailingSeparators(folder);
    std::string_view rest = path.substr(folder.size());
    while (!rest.empty() && kit::IsSeparator(rest.front()))
        rest.remove_prefix(1);
    return std::string(rest);
}

std::string RelativeToFolder(std::string_view path, std::string_view folder) {
    if (IsInsideFolder(path, folder))
        return CutFolder(path, folder);
    if (path.empty() || folder.empty() || !kit::IsSeparator(path[0]) ||
        !kit::IsSeparator(folder[0]))
        return std::string(path);
    const std::vector<std::string_view> from = Components(folder);
    const std::vector<std::string_view> to = Components(path);
    std::size_t common = 0;
    while (common < from.size() && common < to.size() &&
           kit::EqualsIgnoreCase(from[common], to[common]))
        ++common;
    std::string out;
    // One step up for each folder level that is not shared: from "/shows/2003",
    // "/shows/pics/a.jpg" shares one component and becomes "../pics/a.jpg".
    for (std::size_t i = common; i < from.size(); ++i)
        out += "../";
    for (std::size_t i = common; i < to.size(); ++i) {
        out += to[i];
        if (i + 1 < to.size())
            out += '/';
    }
    return out;
}

} // namespace authoring
