#include "show/WorkFolder.h"

#include "kit/core/ShowPath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace show {
namespace {

constexpr std::string_view kPartInfix = ".part-";
constexpr std::size_t kRandomPart = 6; // mkdtemp's XXXXXX
// Our folders hold media/skin: anything far deeper is not ours and is left.
constexpr int kMaxDepth = 32;

std::string Prefix(const std::string& target) {
    return "." + kit::FileNameOf(target) + std::string(kPartInfix);
}

bool Fail(std::string* error, const std::string& what, int code) {
    if (error)
        *error = what + ": " + std::strerror(code);
    errno = code;
    return false;
}

bool IsOurName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + kRandomPart || name.substr(0, prefix.size()) != prefix)
        return false;
    for (const char c : name.substr(prefix.size())) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit)
            return false;
    }
    return true;
}

// The names in the open folder `fd` but "." and "..".
std::vector<std::string> NamesIn(int fd) {
    std::vector<std::string> names;
    const int copy = ::dup(fd); // closedir closes the descriptor it was given
    DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!dir) {
        if (copy >= 0)
            ::close(copy);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

bool RemoveTreeAt(int parent, const char* name, int depth);

// Empties the open folder `fd`. Every folder inside is opened relative to
// its parent with O_NOFOLLOW, so a link put in a folder's place is removed as
// a link and what it points to is never entered.
bool RemoveContents(int fd, int depth) {
    if (depth > kMaxDepth)
        return false;
    bool ok = true;
    for (const std::string& child : NamesIn(fd))
        ok = RemoveTreeAt(fd, child.c_str(), depth + 1) && ok;
    return ok;
}

// Removes `name` in the folder `parent` with all it holds.
bool RemoveTreeAt(int parent, const char* name, int depth) {
    if (::unlinkat(parent, name, 0) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return false;
    const int fd =
        ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    const bool emptied = RemoveContents(fd, depth);
    ::close(fd);
    return emptied && ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

mode_t Umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Gives the folder `fd` and what it holds the modes a new folder and file
// get; links are left as they are.
bool OpenUp(int fd, mode_t mask, int depth) {
    if (depth > kMaxDepth || ::fchmod(fd, 0777 & ~mask) != 0)
        return false;
    bool ok = true;
    for (const std::string& name : NamesIn(fd)) {
        struct stat st {};
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
        } else if (S_ISDIR(st.st_mode)) {
            const int child =
                ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            ok = child >= 0 && OpenUp(child, mask, depth + 1) && ok;
            if (child >= 0)
                ::close(child);
        } else if (S_ISREG(st.st_mode)) {
            const int file = ::openat(fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            ok = file >= 0 && ::fchmod(file, 0666 & ~mask) == 0 && ok;
            if (file >= 0)
                ::close(file);
        }
    }
    return ok;
}

} // namespace

WorkFolder::WorkFolder(std::string target) : target_(std::move(target)) {
    while (target_.size() > 1 && kit::IsSeparator(target_.back()))
        target_.pop_back();
}

WorkFolder::~WorkFolder() {
    if (!finished_)
        Remove();
    if (lock_ >= 0)
        ::close(lock_);
}

int WorkFolder::RemoveLeftOvers(const std::string& target) {
    std::string clean = target;
    while (clean.size() > 1 && kit::IsSeparator(clean.back()))
        clean.pop_back();
    const std::string parentPath = kit::FolderOf(clean).empty() ? "." : kit::FolderOf(clean);
    const std::string prefix = Prefix(clean);
    const int parent = ::open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return 0;
    int removed = 0;
    for (const std::string& name : NamesIn(parent)) {
        if (!IsOurName(name, prefix))
            continue;
        // Opened without following a link, then checked on the open folder
        // itself: what is checked is what is removed.
        const int fd =
            ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        const bool ours = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
        // A writer still at work holds its folder locked.
        if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && RemoveContents(fd, 0) &&
            ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0)
            ++removed;
        ::close(fd);
    }
    ::close(parent);
    return removed;
}

bool WorkFolder::Create(std::string* error) {
    if (!path_.empty())
        return true;
    std::string pattern = kit::JoinPath(kit::FolderOf(target_), Prefix(target_) + "XXXXXX");
    if (!::mkdtemp(pattern.data()))
        return Fail(error, "cannot create a folder beside " + target_, errno);
    path_ = pattern;
    lock_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        Remove();
        return Fail(error, "cannot hold the folder " + pattern, code);
    }
    return true;
}

bool WorkFolder::MakeFolder(const std::string& name, std::string* error) {
    if (path_.empty())
        return Fail(error, "cannot create " + name + ", there is no work folder", ENOENT);
    std::string path = path_;
    std::size_t start = 0;
    while (start < name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::size_t end = slash == std::string::npos ? name.size() : slash;
        if (end > start) {
            path += "/" + name.substr(start, end - start);
            if (::mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST)
                return Fail(error, "cannot create " + path, errno);
        }
        start = end + 1;
    }
    return true;
}

bool WorkFolder::Finish(std::string* error) {
    if (path_.empty() || lock_ < 0)
        return Fail(error, "cannot finish " + target_ + ", there is no work folder", ENOENT);
    if (!OpenUp(lock_, Umask(), 0))
        return Fail(error, "cannot open the finished folder to its readers", errno ? errno : EIO);
    // An empty folder at the target is replaced by the rename; anything else
    // appeared there meanwhile and the rename refuses it.
    if (::rename(path_.c_str(), target_.c_str()) != 0)
        return Fail(error, "cannot rename the finished folder to " + target_, errno);
    finished_ = true;
    return true;
}

void WorkFolder::Remove() {
    if (path_.empty() || finished_)
        return;
    const std::string parent = kit::FolderOf(path_);
    const int fd =
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        if (lock_ < 0 || RemoveContents(lock_, 0))
            ::unlinkat(fd, kit::FileNameOf(path_).c_str(), AT_REMOVEDIR);
        ::close(fd);
    }
    path_.clear();
}

} // namespace show
