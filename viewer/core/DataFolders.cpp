/*
 * Builds the two-folder search list and returns the first regular file found along it. The
 * program's own folder comes first, so a copy there wins over the shared one.
 */
#include "viewer/core/DataFolders.h"

#include "kit/core/ShowPath.h"

#include <filesystem>

namespace viewer {

std::vector<std::string> DataFolders(const std::string& programFolder) {
    // For "/opt/bin" this gives "/opt/share/glimmora"; the ".." is resolved as text, without
    // consulting the disk.
    const std::string shared =
        std::filesystem::path(kit::JoinPath(programFolder, "../share/glimmora"))
            .lexically_normal()
            .string();
    return {programFolder, shared};
}

std::string FindDataFile(const std::string& programFolder, const std::string& name) {
    for (const auto& folder : DataFolders(programFolder)) {
        const std::string candidate = kit::ResolveOnDisk(kit::JoinPath(folder, name));
        if (kit::IsRegularFile(candidate))
            return candidate;
    }
    return {};
}

} // namespace viewer
