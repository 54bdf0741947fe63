/*
 * Builds the window title from the show's path or title, escaping the name before the real
 * modified marker is appended.
 */
#include "authoring/core/FrameTitle.h"

#include "kit/core/ShowPath.h"

namespace authoring {
namespace {

std::string EscapeMarker(std::string text) {
    static const std::string marker = "[*]";
    // Skips both copies of the doubled marker; resuming any earlier would find the second copy and
    // never finish.
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + 2 * marker.size()))
        text.insert(at, marker);
    return text;
}

} // namespace

std::string FrameTitle(const std::string& pathName, const std::string& title) {
    std::string name;
    if (pathName.empty()) {
        name = title.empty() ? kUntitledShow : title;
    } else {
        name = kit::FileNameOf(pathName);
        const std::string folder = kit::FileNameOf(kit::FolderOf(pathName));
        if (!folder.empty())
            name = folder + "/" + name;
    }
    return EscapeMarker(name) + "[*] - Montarra";
}

} // namespace authoring
