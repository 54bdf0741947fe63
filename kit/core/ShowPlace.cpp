/*
 * Ties names from a show to one folder, kept both as an absolute path for lookups and as a real
 * path for containment tests. Contains resolves a name first and compares real paths afterwards,
 * so links and ".." are followed before the prefix is judged.
 */
#include "kit/core/ShowPlace.h"

#include "kit/core/ShowPath.h"

#include <cstdlib>
#include <memory>

namespace kit {

namespace {

std::string AbsoluteFolder(std::string_view folder) {
    const std::string native = ToNativePath(folder);
    // An empty folder must stay empty, since AbsoluteFromCurrent would turn it into the current
    // directory.
    return native.empty() ? native : AbsoluteFromCurrent(native);
}

} // namespace

// `real_` is computed from `folder_`, so `folder_` must stay declared first in the class.
ShowPlace::ShowPlace(std::string_view folder)
    : folder_(AbsoluteFolder(folder)), real_(RealPath(folder_)) {}

std::string ShowPlace::Resolve(std::string_view name) const {
    const std::string native = ToNativePath(name);
    if (native.empty() || IsAbsolutePath(native) || folder_.empty())
        return ResolveOnDisk(native);
    return ResolveOnDisk(JoinPath(folder_, native));
}

bool ShowPlace::Contains(std::string_view name) const {
    if (real_.empty() || name.empty())
        return false;
    const std::string real = RealPath(Resolve(name));
    return !real.empty() && IsWithin(real, real_);
}

std::string ShowPlace::RealPath(std::string_view path) {
    if (path.empty())
        return {};
    // With a null buffer realpath allocates its result by malloc, hence the release through free.
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(std::string(path).c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : std::string();
}

bool ShowPlace::IsWithin(std::string_view path, std::string_view folder) {
    if (folder.empty() || path.size() < folder.size() ||
        path.compare(0, folder.size(), folder) != 0)
        return false;
    // "/shows/show-evil" starts with "/shows/show" but is not inside it.
    return path.size() == folder.size() || folder.back() == '/' || path[folder.size()] == '/';
}

} // namespace kit
