#pragma once
// Saving a show file so that no failure loses the one already there: the new
// bytes go to an unnamed file beside it, which replaces the old one by rename
// only once everything is written and on disk. A kill at any moment leaves
// either the old file or the new one, and no temporary file.

#include <cstddef>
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

/// Writes `parts` one after the other as the file `path`. A regular file (or
/// none) is replaced atomically and keeps its permissions; a device or FIFO
/// is written in place; a folder is refused. On failure a regular file at
/// `path` is untouched, nothing else is left behind and `error` (when given)
/// says why. `executable` makes the file runnable by whoever may read it
/// (programs copied onto a CD).
bool WriteFileAtomically(const std::string& path, std::initializer_list<std::string_view> parts,
                         std::string* error = nullptr, bool executable = false);
inline bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                                std::string* error = nullptr, bool executable = false) {
    return WriteFileAtomically(path, {bytes}, error, executable);
}

/// Makes `backup` a copy of the regular file `path` (replacing an older
/// backup) while `path` stays where it is: a second name where the file
/// system allows one, else a copy of the bytes.
bool KeepBackup(const std::string& path, const std::string& backup, std::string* error = nullptr);

} // namespace show
