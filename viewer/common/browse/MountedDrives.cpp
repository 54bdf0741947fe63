/*
 * Builds the drive list from Qt's mounted volumes. The file-system root is put in first without
 * asking Qt; each other volume must be valid, be a directory and pass IsUserVolume, which judges
 * by type and then by mount path. What remains is sorted, freed of repeated paths and appended.
 */
#include "viewer/common/browse/MountedDrives.h"

#include "kit/QtText.h"
#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"

#include <QStorageInfo>

#include <algorithm>
#include <set>

namespace common {
namespace {

const std::set<std::string> kPseudoFileSystems = {
    "autofs",   "binfmt_misc", "bpf",      "cgroup",          "cgroup2",     "configfs",
    "debugfs",  "devpts",      "devtmpfs", "efivarfs",        "fusectl",     "hugetlbfs",
    "mqueue",   "nsfs",        "proc",     "pstore",          "rpc_pipefs",  "securityfs",
    "squashfs", "sysfs",       "tracefs",  "fuse.gvfsd-fuse", "fuse.portal",
};

// The added slash keeps whole names apart: "/dev/shm" is below "/dev", "/devices" is not.
bool IsBelow(const std::string& path, const std::string& folder) {
    return path == folder || kit::StartsWith(path, folder + "/");
}

} // namespace

bool IsUserVolume(const std::string& fileSystemType, const std::string& rootPath) {
    if (kPseudoFileSystems.count(fileSystemType) != 0)
        return false;
    if (IsBelow(rootPath, "/proc") || IsBelow(rootPath, "/sys") || IsBelow(rootPath, "/dev"))
        return false;
    // Removable media appear under /run/media; the rest of /run is runtime state.
    if (IsBelow(rootPath, "/run") && !IsBelow(rootPath, "/run/media"))
        return false;
    return true;
}

std::vector<Drive> MountedDrives() {
    std::vector<Drive> drives{{"/", "/"}};
    std::vector<Drive> others;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const std::string root = kit::ToNativePathBytes(volume.rootPath());
        if (!volume.isValid() || root == "/" || !kit::IsDirectory(root))
            continue;
        if (!IsUserVolume(volume.fileSystemType().toStdString(), root))
            continue;
        const QString name = volume.displayName();
        // A volume without a display name is shown by its path. The slash can be added here
        // because "/", which already ends in one, was skipped above.
        others.push_back(
            {kit::ToNativePathBytes(name.isEmpty() ? volume.rootPath() : name), root + "/"});
    }
    // Sorting comes first because std::unique drops only neighbours; two mounts at "/media/usb"
    // leave one entry.
    std::sort(others.begin(), others.end(),
              [](const Drive& a, const Drive& b) { return a.rootString < b.rootString; });
    others.erase(
        std::unique(others.begin(), others.end(),
                    [](const Drive& a, const Drive& b) { return a.rootString == b.rootString; }),
        others.end());
    drives.insert(drives.end(), others.begin(), others.end());
    return drives;
}

} // namespace common
