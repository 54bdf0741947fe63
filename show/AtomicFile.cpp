#include "show/AtomicFile.h"

#include "kit/core/FileBytes.h"
#include "kit/core/ShowPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

namespace show {
namespace {

FileWriterCalls& SystemCalls() {
    static FileWriterCalls calls;
    return calls;
}

std::atomic<FileWriterCalls*> gCalls{nullptr};

std::string Describe(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

bool Fail(std::string* error, const std::string& what, int code) {
    if (error)
        *error = Describe(what, code);
    errno = code;
    return false;
}

bool WriteAll(int fd, std::initializer_list<std::string_view> parts) {
    FileWriterCalls& calls = FileWriterCalls::Current();
    for (std::string_view part : parts) {
        while (!part.empty()) {
            const ssize_t written = calls.Write(fd, part.data(), part.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                if (written == 0)
                    errno = ENOSPC;
                return false;
            }
            part.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    return true;
}

// A name in `folder` that no file has yet, for the moment between linking the
// finished file and renaming it over the old one.
std::string FreshName(const std::string& folder, const std::string& name) {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    return kit::JoinPath(folder, "." + name + ".glimm-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(counter++) + "-" +
                                     std::to_string(random() & 0xFFFFFF));
}

// Where the bytes for `path` really go: a link is followed to its target, so
// saving through a link keeps the link.
std::string FinalPath(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 16; ++hops) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
        if (n <= 0)
            return current;
        target[n] = '\0';
        const std::string text(target);
        current = kit::IsSeparator(text[0]) ? text : kit::JoinPath(kit::FolderOf(current), text);
    }
    return current;
}

// Devices and FIFOs are written where they are; there is nothing to replace.
bool WriteInPlace(const std::string& path, std::initializer_list<std::string_view> parts,
                  std::string* error) {
    // Not blocking on open, so a FIFO without a reader fails instead of hanging.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Fail(error, "cannot write " + path, errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FileWriterCalls& calls = FileWriterCalls::Current();
    const bool written = WriteAll(fd, parts);
    const int code = errno;
    if (calls.Close(fd) != 0 && written)
        return Fail(error, "cannot write " + path, errno);
    if (!written)
        return Fail(error, "cannot write " + path, code);
    return true;
}

// The permissions of the file being replaced; new files get the usual ones.
mode_t ModeFor(const struct stat* old, bool executable) {
    mode_t mode = 0;
    if (old) {
        mode = old->st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (executable) // execute wherever reading is allowed
        mode |= (mode & 0444) >> 2;
    return mode;
}

// The new file: unnamed where the file system allows it, so that a kill
// before the rename leaves nothing behind; else a hidden name removed on
// every failure.
struct NewFile {
    int fd = -1;
    std::string name; ///< empty while the file is unnamed
};

NewFile OpenNewFile(const std::string& folder, const std::string& fileName, mode_t mode) {
    NewFile file;
#ifdef O_TMPFILE
    file.fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (file.fd >= 0)
        return file;
    // File systems without unnamed files answer these; anything else is a
    // real refusal (permissions, no space) that a named file would meet too.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return file;
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.name = FreshName(folder, fileName);
        file.fd = ::open(file.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file.fd >= 0 || errno != EEXIST)
            break;
    }
    if (file.fd < 0)
        file.name.clear();
    return file;
}

bool ReplaceAtomically(const std::string& path, const struct stat* old,
                       std::initializer_list<std::string_view> parts, std::string* error,
                       bool executable) {
    FileWriterCalls& calls = FileWriterCalls::Current();
    std::string folder = kit::FolderOf(path);
    if (folder.empty())
        folder = kit::IsAbsolutePath(path) ? "/" : ".";
    const mode_t mode = ModeFor(old, executable);
    NewFile file = OpenNewFile(folder, kit::FileNameOf(path), mode);
    if (file.fd < 0)
        return Fail(error, "cannot write in " + folder, errno);
    ::fchmod(file.fd, mode); // the umask must not narrow the old file's permissions

    auto abandon = [&](const std::string& what, int code) {
        if (file.fd >= 0)
            ::close(file.fd);
        if (!file.name.empty())
            ::unlink(file.name.c_str());
        return Fail(error, what, code);
    };
    if (!WriteAll(file.fd, parts))
        return abandon("cannot write " + path, errno);
    // Only bytes that reached the disk may replace the old file.
    if (calls.Sync(file.fd) != 0)
        return abandon("cannot write " + path, errno);
    if (file.name.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(file.fd);
        for (int attempt = 0; attempt < 100 && file.name.empty(); ++attempt) {
            const std::string name = FreshName(folder, kit::FileNameOf(path));
            if (calls.Link(self.c_str(), name.c_str()) == 0)
                file.name = name;
            else if (errno != EEXIST)
                return abandon("cannot write " + path, errno);
        }
        if (file.name.empty())
            return abandon("cannot write " + path, EEXIST);
    }
    const int fd = file.fd;
    file.fd = -1;
    if (calls.Close(fd) != 0)
        return abandon("cannot write " + path, errno);
    if (calls.Rename(file.name.c_str(), path.c_str()) != 0)
        return abandon("cannot replace " + path, errno);
    // The rename itself lasts once the folder is on disk; a folder that
    // cannot be synced (some file systems refuse) has the file all the same.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

FileWriterCalls::~FileWriterCalls() = default;

ssize_t FileWriterCalls::Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int FileWriterCalls::Sync(int fd) {
    return ::fsync(fd);
}

int FileWriterCalls::Close(int fd) {
    return ::close(fd);
}

int FileWriterCalls::Rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileWriterCalls::Link(const char* from, const char* to) {
    return ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW);
}

FileWriterCalls& FileWriterCalls::Current() {
    FileWriterCalls* calls = gCalls.load();
    return calls ? *calls : SystemCalls();
}

ScopedFileWriterCalls::ScopedFileWriterCalls(FileWriterCalls& calls)
    : previous_(gCalls.exchange(&calls)) {}

ScopedFileWriterCalls::~ScopedFileWriterCalls() {
    gCalls.store(previous_);
}

bool WriteFileAtomically(const std::string& path, std::initializer_list<std::string_view> parts,
                         std::string* error, bool executable) {
    const std::string target = FinalPath(path);
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0)
        return ReplaceAtomically(target, nullptr, parts, error, executable);
    if (S_ISDIR(old.st_mode))
        return Fail(error, "cannot write " + path + ", a folder of that name is there", EISDIR);
    if (!S_ISREG(old.st_mode))
        return WriteInPlace(target, parts, error);
    return ReplaceAtomically(target, &old, parts, error, executable);
}

bool KeepBackup(const std::string& path, const std::string& backup, std::string* error) {
    const std::string source = FinalPath(path);
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0)
        return Fail(error, "cannot keep a copy of " + path, errno);
    if (!S_ISREG(st.st_mode))
        return Fail(error, "cannot keep a copy of " + path, EINVAL);
    struct stat old {};
    if (::lstat(backup.c_str(), &old) == 0 && S_ISDIR(old.st_mode))
        return Fail(error,
                    "cannot keep the old file as " + backup + ", a folder of that name is there",
                    EISDIR);
    FileWriterCalls& calls = FileWriterCalls::Current();
    std::string folder = kit::FolderOf(backup);
    if (folder.empty())
        folder = ".";
    // A second name first, then a rename over the older backup: at no moment
    // is there neither backup nor file.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = FreshName(folder, kit::FileNameOf(backup));
        if (calls.Link(source.c_str(), name.c_str()) == 0) {
            if (calls.Rename(name.c_str(), backup.c_str()) == 0)
                return true;
            const int code = errno;
            ::unlink(name.c_str());
            return Fail(error, "cannot keep the old file as " + backup, code);
        }
        if (errno != EEXIST)
            break;
    }
    // File systems without second names (memory sticks) get a copy.
    std::string bytes;
    if (!kit::ReadFileStart(source, static_cast<std::size_t>(st.st_size), bytes) ||
        bytes.size() != static_cast<std::size_t>(st.st_size))
        return Fail(error, "cannot read " + path, errno ? errno : EIO);
    std::string why;
    if (!WriteFileAtomically(backup, bytes, &why)) {
        if (error)
            *error = why;
        return false;
    }
    return true;
}

} // namespace show
