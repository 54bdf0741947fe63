#pragma once
// What a drop of files on the main window does.

#include <functional>
#include <string>
#include <vector>

namespace authoring {

struct FrameDrop {
    enum class Kind { None, OpenShow, SelectFolder };
    Kind kind = Kind::None;
    std::string path;
};

/// The first dropped path the window can take: a show file (".ini", any
/// case) is opened, a folder is selected in the tree. Other files are not
/// taken, so the pointer shows that the drop will do nothing.
FrameDrop ClassifyDrop(const std::vector<std::string>& paths,
                       const std::function<bool(const std::string&)>& isFolder);

} // namespace authoring
