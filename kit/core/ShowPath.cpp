/*
 * Converts paths between stored and native form, takes them apart, and finds on disk what a show
 * names with the wrong letter case or encoding. The text helpers work on bytes and never touch the
 * disk; the tests for files, folders and links ask the system anew on each call. ResolveOnDisk
 * combines both: it converts the separators, tries the exact path, then walks the components and
 * lets FindEntryIgnoringCase read a folder's entries only where a component is not there as
 * written.
 */
#include "kit/core/ShowPath.h"

#include "kit/core/Ascii.h"
#include "kit/core/TextCodec.h"

#include <climits>
#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace kit {

std::string ToNativePath(std::string_view stored) {
    std::string out(stored);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

std::string ToStoredPath(std::string_view native) {
    std::string out(native);
    for (char& c : out)
        if (c == '/')
            c = '\\';
    return out;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

bool IsAbsolutePath(std::string_view path) {
    if (path.empty())
        return false;
    // Only the colon in second place is checked, not that a letter stands before it.
    return IsSeparator(path[0]) || (path.size() >= 2 && path[1] == ':');
}

std::string FolderOf(std::string_view path) {
    const size_t pos = path.find_last_of("/\\");
    // A separator in first place also gives an empty folder: "/a.jpg" and "a.jpg" both return "",
    // so the root cannot be told from no folder here.
    return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos));
}

std::string FileNameOf(std::string_view path) {
    const size_t pos = path.find_last_of("/\\");
    return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty())
        return std::string(name);
    std::string out(folder);
    if (!IsSeparator(out.back()))
        out.push_back('/');
    out.append(name);
    return out;
}

bool PathExists(std::string_view path) {
    struct stat st {};
    return ::stat(std::string(path).c_str(), &st) == 0;
}

bool IsRegularFile(std::string_view path) {
    struct stat st {};
    return ::stat(std::string(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool NameTaken(std::string_view path) {
    struct stat st {};
    return ::lstat(std::string(path).c_str(), &st) == 0;
}

bool IsSymbolicLink(std::string_view path) {
    struct stat st {};
    return ::lstat(std::string(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string LinkTarget(std::string_view path) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(std::string(path).c_str(), target, sizeof target);
    // readlink writes no terminator, so the length it returns must bound the string.
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

bool IsDirectory(std::string_view path) {
    struct stat st {};
    return ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// The entry of `folder` whose name equals `name` ignoring ASCII case, also
// trying the Windows-1252 reading of `name`; empty when there is none.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name) {
    // ResolveOnDisk passes an empty folder for the first component of a relative path, which means
    // the current directory.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                            &::closedir);
    if (!dir)
        return {};
    // Only a name that is not valid UTF-8 gets a second reading; an empty `transcoded` switches
    // that comparison off below.
    const std::string transcoded = IsValidUtf8(name) ? std::string() : Cp1252ToUtf8(name);
    std::string fallback;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view candidate(entry->d_name);
        if (EqualsIgnoreCase(candidate, name))
            return std::string(candidate);
        // The scan goes on after a transcoded match, because an entry matching the name's own
        // bytes may still follow and takes precedence.
        if (fallback.empty() && !transcoded.empty() && EqualsIgnoreCase(candidate, transcoded))
            fallback = candidate;
    }
    return fallback;
}

std::vector<std::string> SplitComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    parts.push_back(current);
    return parts;
}

} // namespace

std::string ResolveOnDisk(std::string_view path) {
    const std::string native = ToNativePath(path);
    if (native.empty() || PathExists(native))
        return native;
    const std::vector<std::string> parts = SplitComponents(native);
    std::string resolved;
    bool first = true;
    for (const std::string& part : parts) {
        // "/Shows/a.jpg" splits into "", "Shows" and "a.jpg"; the empty first part stands for the
        // root.
        if (first && part.empty()) { // leading '/'
            resolved = "/";
            first = false;
            continue;
        }
        // These parts are joined without a lookup. An empty one only leaves a separator at the
        // end, which JoinPath does not double, so "a//b" becomes "a/b".
        if (part.empty() || part == "." || part == "..") {
            resolved = first ? part : JoinPath(resolved, part);
            first = false;
            continue;
        }
        std::string candidate = first ? part : JoinPath(resolved, part);
        if (!PathExists(candidate)) {
            const std::string found = FindEntryIgnoringCase(resolved, part);
            // One component without a match gives up the whole walk: the caller gets the path as
            // named, never a half-corrected one.
            if (found.empty())
                return native;
            candidate = first ? found : JoinPath(resolved, found);
        }
        resolved = candidate;
        first = false;
    }
    return resolved;
}

std::string CurrentDirectory() {
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        // The buffer doubles from 4096 bytes; at exactly 1 MiB it doubles once more, so 2 MiB is
        // the last size tried. The limit also ends the loop when getcwd fails for a reason other
        // than length.
        if (buffer.size() > (1u << 20))
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data());
}

std::string AbsoluteFromCurrent(std::string_view path) {
    // Only a leading '/' counts as absolute here, unlike in IsAbsolutePath: "C:/x" is joined to
    // the current directory.
    const std::string joined =
        !path.empty() && path[0] == '/' ? std::string(path) : JoinPath(CurrentDirectory(), path);
    std::string normal = std::filesystem::path(joined).lexically_normal().string();
    // Normalizing "/a/b/.." leaves "/a/", so the separator at the end is dropped; the root "/"
    // keeps its own.
    if (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

std::size_t MaxPathBytes() {
    return PATH_MAX - 1;
}

} // namespace kit
