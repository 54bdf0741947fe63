#include "kit/core/ProgramFolder.h"

#include <filesystem>

namespace kit {

std::string ProgramFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return executable.parent_path().string();
}

std::vector<std::string> ProgramDataFolders() {
    const std::string folder = ProgramFolder();
    if (folder.empty())
        return {};
    return {
        folder,
        (std::filesystem::path(folder) / ".." / "share" / "glimmora").lexically_normal().string()};
}

} // namespace kit
