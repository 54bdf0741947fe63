/*
 * Turns the program's folder into candidate paths and picks the first that exists as a regular
 * file.
 */
#include "platform/media/core/MediaLibraryPath.h"

#include "kit/core/ProgramFolder.h"

#include <filesystem>

namespace platform {

std::vector<std::string> MediaLibraryCandidates(const std::string& programFolder) {
    return kit::LibraryPathsFor(programFolder, kMediaLibraryFileName);
}

std::string FindMediaLibrary(const std::string& programFolder) {
    for (const std::string& candidate : MediaLibraryCandidates(programFolder)) {
        // With an error code, a candidate that cannot be checked is passed over instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate;
    }
    return {};
}

} // namespace platform
