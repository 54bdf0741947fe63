#pragma once
// Saving a show file so that no failure loses the one already there: the new
// bytes go to an unnamed file beside it, which replaces the old one by rename
// only once everything is written and on disk. A kill at any moment leaves
// either the old file or the new one, and no temporary file.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace show {

/// The system calls the writer makes. Tests install their own to make any
/// step fail the way a full disk, a pulled stick or a refused rename does.
class FileWriterCalls {
public:
    virtual ~FileWriterCalls();
    /// Reading the file a copy takes its bytes from.
    virtual ssize_t Read(int fd, void* data, std::size_t size);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    /// A second name for a file (`from` may be a /proc/self/fd link).
    virtual int Link(const char* from, const char* to);

    /// The calls in force: the system's unless a test installed others.
    static FileWriterCalls& Current();
};

/// Puts `calls` in force for its lifetime; for tests.
class ScopedFileWriterCalls {
public:
    explicit ScopedFileWriterCalls(FileWriterCalls& calls);
    ~ScopedFileWriterCalls();
    ScopedFileWriterCalls(const ScopedFileWriterCalls&) = delete;
    ScopedFileWriterCalls& operator=(const ScopedFileWriterCalls&) = delete;

private:
    FileWriterCalls* previous_;
};

/// Why a write did not happen. Callers that may ask the user tell a link at
/// the destination apart from the rest.
enum class WriteFailure {
    None,
    Failed, ///< a system call refused (no space, no permission, ...); the error says which
    Folder, ///< a folder has the destination's name
    Link,   ///< a link has the destination's name, and nothing is written through it
};

/// What a write came to; true when the file was written. Converts to bool,
/// as the writer's callers test it.
class WriteOutcome {
public:
    WriteOutcome(WriteFailure failure) : failure_(failure) {}        // NOLINT: made from the kind
    operator bool() const { return failure_ == WriteFailure::None; } // NOLINT: tested as bool
    WriteFailure failure() const { return failure_; }
    bool LinkInTheWay() const { return failure_ == WriteFailure::Link; }

private:
    WriteFailure failure_;
};

/// Who may open a file the writer creates; a file it replaces keeps its own
/// permissions.
enum class NewFileAccess {
    Usual,      ///< as the umask allows
    Executable, ///< runnable by whoever may read it (programs copied onto a CD)
    OwnerOnly,  ///< the owner alone (work in progress, decrypted pictures)
};

/// Executable for programs, the usual access for the rest.
inline NewFileAccess AccessFor(bool executable) {
    return executable ? NewFileAccess::Executable : NewFileAccess::Usual;
}

/// How a write treats its destination.
struct WriteOptions {
    /// Who may open a file the write creates.
    NewFileAccess access = NewFileAccess::Usual;
    /// A link at the destination is replaced by the new file, its target left
    /// as it is: only once the user said so. Without it a link is refused.
    bool replaceLink = false;
};

/// Writes `parts` one after the other as the file `path`. A regular file (or
/// none) is replaced atomically and keeps its permissions; a device or FIFO
/// is written in place; a folder is refused, and so is a symbolic link (also
/// a dangling one), which a show from a stranger may hold to aim our bytes at
/// a file of the user's: the writer never writes through a link. On failure
/// a regular file at `path` is untouched, nothing else is left behind and
/// `error` (when given) says why, naming the link where there is one.
WriteOutcome WriteFileAtomically(const std::string& path,
                                 std::initializer_list<std::string_view> parts,
                                 std::string* error = nullptr, const WriteOptions& options = {});
inline WriteOutcome WriteFileAtomically(const std::string& path, std::string_view bytes,
                                        std::string* error = nullptr,
                                        const WriteOptions& options = {}) {
    return WriteFileAtomically(path, {bytes}, error, options);
}

/// Copies the regular file `from` as `to` the way WriteFileAtomically writes,
/// a bounded block at a time, so a file of any size costs no more memory than
/// a small one. A source larger than `maxBytes`, one that ends before its
/// size or cannot be read, and a write that stops short all fail the copy,
/// leaving `to` as it was.
WriteOutcome CopyFileAtomically(const std::string& from, const std::string& to,
                                std::uint64_t maxBytes, std::string* error = nullptr,
                                const WriteOptions& options = {});

/// Makes `backup` a copy of the regular file `path` (replacing an older
/// backup) while `path` stays where it is: a second name where the file
/// system allows one, else a copy of the bytes. A link as `path` has nothing
/// of ours to keep and a link as `backup` is not ours to replace: both are
/// refused (WriteFailure::Link), the latter unless `options.replaceLink`.
WriteOutcome KeepBackup(const std::string& path, const std::string& backup,
                        std::string* error = nullptr, const WriteOptions& options = {});

} // namespace show
