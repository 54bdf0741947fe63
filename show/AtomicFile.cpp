#include "show/AtomicFile.h"

#include "kit/core/ShowPath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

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

// Puts the new file's bytes into `fd`. On failure errno says why and `what`
// (preset to "cannot write <path>") may name another culprit.
using Fill = std::function<bool(int fd, std::string& what)>;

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
bool WriteInPlace(const std::string& path, const Fill& fill, std::string* error) {
    // Not blocking on open, so a FIFO without a reader fails instead of hanging.
    // Not following a link either: one put there since the test would be written through.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0)
        return Fail(error, "cannot write " + path, errno);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    FileWriterCalls& calls = FileWriterCalls::Current();
    std::string what = "cannot write " + path;
    const bool written = fill(fd, what);
    const int code = errno;
    if (calls.Close(fd) != 0 && written)
        return Fail(error, "cannot write " + path, errno);
    if (!written)
        return Fail(error, what, code);
    return true;
}

// The permissions of the file being replaced; new files get the usual ones.
mode_t ModeFor(const struct stat* old, NewFileAccess access) {
    mode_t mode = 0;
    if (old) {
        mode = old->st_mode & 07777;
    } else if (access == NewFileAccess::OwnerOnly) {
        mode = S_IRUSR | S_IWUSR;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (access == NewFileAccess::Executable) // execute wherever reading is allowed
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

bool ReplaceAtomically(const std::string& path, const struct stat* old, const Fill& fill,
                       std::string* error, NewFileAccess access) {
    FileWriterCalls& calls = FileWriterCalls::Current();
    std::string folder = kit::FolderOf(path);
    if (folder.empty())
        folder = kit::IsAbsolutePath(path) ? "/" : ".";
    const mode_t mode = ModeFor(old, access);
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
    std::string what = "cannot write " + path;
    if (!fill(file.fd, what))
        return abandon(what, errno);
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

ssize_t FileWriterCalls::Read(int fd, void* data, std::size_t size) {
    return ::read(fd, data, size);
}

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

// The one decision about the destination for every write: the name itself
// is looked at, never what a link there points to. The rename replaces
// whatever has the name, so a link is either refused here or, when the user
// said so, replaced as a file would be.
static WriteOutcome WriteWith(const std::string& path, const Fill& fill, std::string* error,
                              const WriteOptions& options) {
    const auto outcome = [](bool written) {
        return written ? WriteFailure::None : WriteFailure::Failed;
    };
    struct stat old {};
    if (::lstat(path.c_str(), &old) != 0)
        return outcome(ReplaceAtomically(path, nullptr, fill, error, options.access));
    if (S_ISLNK(old.st_mode)) {
        if (!options.replaceLink)
            return RefuseLink(error, "not written", path);
        return outcome(ReplaceAtomically(path, nullptr, fill, error, options.access));
    }
    if (S_ISDIR(old.st_mode)) {
        Fail(error, "cannot write " + path + ", a folder of that name is there", EISDIR);
        return WriteFailure::Folder;
    }
    if (!S_ISREG(old.st_mode))
        return outcome(WriteInPlace(path, fill, error));
    return outcome(ReplaceAtomically(path, &old, fill, error, options.access));
}

WriteOutcome WriteFileAtomically(const std::string& path,
                                 std::initializer_list<std::string_view> parts, std::string* error,
                                 const WriteOptions& options) {
    return WriteWith(
        path, [parts](int fd, std::string&) { return WriteAll(fd, parts); }, error, options);
}

WriteOutcome CopyFileAtomically(const std::string& from, const std::string& to,
                                std::uint64_t maxBytes, std::string* error,
                                const WriteOptions& options) {
    // Not blocking on open, so a FIFO put in a file's place fails instead of hanging.
    const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (in < 0) {
        Fail(error, "cannot read " + from, errno);
        return WriteFailure::Failed;
    }
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int code = errno ? errno : EINVAL;
        ::close(in);
        Fail(error, "cannot read " + from + ", it is not a file", code);
        return WriteFailure::Failed;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > maxBytes) {
        ::close(in);
        Fail(error,
             "cannot copy " + from + ": its " + std::to_string(size) + " bytes are more than the " +
                 std::to_string(maxBytes) + " allowed",
             EFBIG);
        return WriteFailure::Failed;
    }
    FileWriterCalls& calls = FileWriterCalls::Current();
    // The size at the start is what is copied: a file that shrinks meanwhile
    // would give a truncated copy, one that grows is taken as it was.
    const Fill fill = [&](int out, std::string& what) {
        std::vector<char> block(std::min<std::uint64_t>(size, std::uint64_t{1} << 20));
        std::uint64_t done = 0;
        while (done < size) {
            const auto want =
                static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), size - done));
            const ssize_t got = calls.Read(in, block.data(), want);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                what = "cannot read " + from;
                if (got == 0) {
                    what += " to its end (" + std::to_string(done) + " of " + std::to_string(size) +
                            " bytes)";
                    errno = EIO;
                }
                return false;
            }
            if (!WriteAll(out, {std::string_view(block.data(), static_cast<std::size_t>(got))}))
                return false;
            done += static_cast<std::uint64_t>(got);
        }
        return true;
    };
    const WriteOutcome copied = WriteWith(to, fill, error, options);
    const int code = errno;
    ::close(in);
    errno = code;
    return copied;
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
    return CopyFileAtomically(path, backup, UINT64_MAX, error,
                              {NewFileAccess::Usual, options.replaceLink});
}

} // namespace show
