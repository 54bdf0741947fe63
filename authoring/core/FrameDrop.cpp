/*
 * Walks the dropped paths in order and settles on the first folder or show file, or on Kind::None
 * with an empty path.
 */
#include "authoring/core/FrameDrop.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"

namespace authoring {

FrameDrop ClassifyDrop(const std::vector<std::string>& paths,
                       const std::function<bool(const std::string&)>& isFolder) {
    for (const std::string& path : paths) {
        if (path.empty())
            continue;
        // Asked before the ending is looked at, so a folder named old.ini is selected, not opened.
        if (isFolder(path))
            return {FrameDrop::Kind::SelectFolder, path};
        const std::string name = kit::FileNameOf(path);
        // More than 4 characters, so a file named just ".ini" is not taken.
        if (name.size() > 4 && kit::AsciiLower(name.substr(name.size() - 4)) == ".ini")
            return {FrameDrop::Kind::OpenShow, path};
    }
    return {};
}

} // namespace authoring
