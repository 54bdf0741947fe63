#pragma once
// The places the folder tree offers under "Drives": the file-system root and
// every mounted volume a user keeps files on.

#include <string>
#include <vector>

namespace common {

struct Drive {
    std::string displayName;
    /// The volume's root path, always ending with "/"; paths below it are built on it.
    std::string rootString;
};

/// The root first, then the other volumes ordered by path. Kernel and runtime
/// file systems (proc, sysfs, cgroups, /dev, /run ...) are left out.
std::vector<Drive> MountedDrives();

/// Whether a mount belongs in the list, by its file-system type and root path.
bool IsUserVolume(const std::string& fileSystemType, const std::string& rootPath);

} // namespace common
