#include "show/AtomicFile.h"

#include "kit/core/FileBytes.h"
#include "kit/core/ShowPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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

// The system's text for ELOOP speaks of loops, which would mislead: the
// message names the link and where it points instead.
WriteOutcome RefuseLink(std::string* error, const std::string& what, const std::string& path) {
    const std::string target = kit::LinkTarget(path);
    if (error)
        *error = what + ": " + path + " is a link" + (target.empty() ? "" : " to " + target) +
                 ", and nothing is written through a link";
    errno = ELOOP;
    return WriteFailure::Link;
}

// Devices and FIFOs are written where they are; there is nothing to replace.
bool WriteInPlace(const std::string& path, std::initializer_list<std::string_view> parts,
                  std::string* error) {
    // Not blocking on open, so a FIFO without a reader fails instead of hanging.
    // Not following a link either: one put there since the test would be written through.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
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

WriteOutcome WriteFileAtomically(const std::string& path,
                                 std::initializer_list<std::string_view> parts, std::string* error,
                                 const WriteOptions& options) {
    const auto outcome = [](bool written) {
        return written ? WriteFailure::None : WriteFailure::Failed;
    };
    // The name itself is looked at, never what a link there points to: the
    // rename below replaces whatever has the name, so a link is either
    // refused here or, when the user said so, replaced as a file would be.
    struct stat old {};
    if (::lstat(path.c_str(), &old) != 0)
        return outcome(ReplaceAtomically(path, nullptr, parts, error, options.executable));
    if (S_ISLNK(old.st_mode)) {
        if (!options.replaceLink)
            return RefuseLink(error, "not written", path);
        return outcome(ReplaceAtomically(path, nullptr, parts, error, options.executable));
    }
    if (S_ISDIR(old.st_mode)) {
        Fail(error, "cannot write " + path + ", a folder of that name is there", EISDIR);
        return WriteFailure::Folder;
    }
    if (!S_ISREG(old.st_mode))
        return outcome(WriteInPlace(path, parts, error));
    return outcome(ReplaceAtomically(path, &old, parts, error, options.executable));
}

WriteOutcome KeepBackup(const std::string& path, const std::string& backup, std::string* error,
                        const WriteOptions& options) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        Fail(error, "cannot keep a copy of " + path, errno);
        return WriteFailure::Failed;
    }
    // A link is not ours: a second name for its target would bring a file
    // from anywhere into the show's folder.
    if (S_ISLNK(st.st_mode))
        return RefuseLink(error, "no copy kept", path);
    if (!S_ISREG(st.st_mode)) {
        Fail(error, "cannot keep a copy of " + path, EINVAL);
        return WriteFailure::Failed;
    }
    struct stat old {};
    if (::lstat(backup.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            Fail(error,
                 "cannot keep the old file as " + backup + ", a folder of that name is there",
                 EISDIR);
            return WriteFailure::Folder;
        }
        if (S_ISLNK(old.st_mode) && !options.replaceLink)
            return RefuseLink(error, "cannot keep the old file", backup);
    }
    FileWriterCalls& calls = FileWriterCalls::Current();
    std::string folder = kit::FolderOf(backup);
    if (folder.empty())
        folder = ".";
    // A second name first, then a rename over the older backup: at no moment
    // is there neither backup nor file.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = FreshName(folder, kit::FileNameOf(backup));
        if (calls.Link(path.c_str(), name.c_str()) == 0) {
            if (calls.Rename(name.c_str(), backup.c_str()) == 0)
                return WriteFailure::None;
            const int code = errno;
            ::unlink(name.c_str());
            Fail(error, "cannot keep the old file as " + backup, code);
            return WriteFailure::Failed;
        }
        if (errno != EEXIST)
            break;
    }
    // File systems without second names (memory sticks) get a copy.
    std::string bytes;
    if (!kit::ReadFileStart(path, static_cast<std::size_t>(st.st_size), bytes) ||
        bytes.size() != static_cast<std::size_t>(st.st_size)) {
        Fail(error, "cannot read " + path, errno ? errno : EIO);
        return WriteFailure::Failed;
    }
    return WriteFileAtomically(backup, bytes, error, {false, options.replaceLink});
}

} // namespace show
