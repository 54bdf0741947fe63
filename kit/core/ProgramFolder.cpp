/*
 * Derives the candidate folders and library paths from the running executable's location, where an
 * empty program folder gives empty lists instead of guesses.
 */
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

std::vector<std::string> DataFoldersFor(const std::string& programFolder) {
    if (programFolder.empty())
        return {};
    // Purely textual, so neither folder has to exist: "/opt/show/bin" gives "/opt/show/bin", then
    // "/opt/show/share/glimmora". Callers get the order of preference from the order of the list.
    return {programFolder, (std::filesystem::path(programFolder) / ".." / "share" / "glimmora")
                               .lexically_normal()
                               .string()};
}

std::vector<std::string> ProgramDataFolders() {
    return DataFoldersFor(ProgramFolder());
}

std::vector<std::string> LibraryPathsFor(const std::string& programFolder,
                                         const std::string& fileName) {
    const std::filesystem::path folder(programFolder);
    if (folder.empty() || !folder.is_absolute())
        return {};
    return {
        (folder / fileName).string(),
        (folder / GLIMM_LIBRARY_INSTALLED_RELATIVE / fileName).lexically_normal().string(),
    };
}

} // namespace kit
