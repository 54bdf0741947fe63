#pragma once
// One folder's names in the order users of a folder show expect: sorted
// ignoring case, as the Windows file system lists them.

#include <string>
#include <vector>

namespace kit {

struct FolderEntry {
    std::string name;
    /// A real folder (not a link) that a folder scan may enter: writable by its
    /// owner and not hidden by a leading dot. Stands for the attributes
    /// "exactly directory" of the format's home system.
    bool scannableFolder = false;
    /// Any folder, including hidden, read-only and linked ones.
    bool isFolder = false;
};

/// The names in `folder` except "." and "..", sorted with LessIgnoreCase.
/// A folder that cannot be read gives an empty list.
std::vector<FolderEntry> ListFolder(const std::string& folder);

} // namespace kit
