#include "authoring/core/RelativeSource.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"

#include <filesystem>
#include <system_error>

namespace authoring {
namespace {

// On a file system that tells letter case apart, "/shows/Pics" and
// "/shows/pics" may be two folders; a relative path would then point the
// show at the wrong one.
bool SameFolderOnDisk(const std::string& a, const std::string& b) {
    if (a == b)
        return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

} // namespace

std::string MakeSourceRelative(const std::string& source, const std::string& settingsFile) {
    const std::string folder = kit::FolderOf(settingsFile);
    if (folder.empty() || source.size() < folder.size())
        return source;
    if (!kit::StartsWith(kit::AsciiLower(source), kit::AsciiLower(folder)))
        return source;
    if (source.size() > folder.size() && !kit::IsSeparator(source[folder.size()]))
        return source; // "/shows/a" must not swallow the start of "/shows/ab"
    if (!SameFolderOnDisk(source.substr(0, folder.size()), folder))
        return source;
    std::string rest = source.substr(folder.size());
    while (!rest.empty() && kit::IsSeparator(rest.front()))
        rest.erase(rest.begin());
    return "./" + rest;
}

} // namespace authoring
