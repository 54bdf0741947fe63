#include "platform/media/core/MediaLibraryPath.h"

#include <filesystem>

namespace platform {

std::vector<std::string> MediaLibraryCandidates(const std::string& programFolder) {
    const std::filesystem::path folder(programFolder);
    // Only full paths: a bare name would let the loader search elsewhere.
    if (folder.empty() || !folder.is_absolute())
        return {};
    return {
        (folder / kMediaLibraryFileName).string(),
        (folder / GLIMM_MEDIA_INSTALLED_RELATIVE / kMediaLibraryFileName)
            .lexically_normal()
            .string(),
    };
}

std::string FindMediaLibrary(const std::string& programFolder) {
    for (const std::string& candidate : MediaLibraryCandidates(programFolder)) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

} // namespace platform
