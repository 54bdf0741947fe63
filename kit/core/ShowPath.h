#pragma once
// Paths as show files store them (relative, backslashes, made on Windows with
// any letter case) and as this system uses them (native separators, exact case).

#include <string>
#include <string_view>

namespace kit {

/// Stored form to native: backslashes become '/'.
std::string ToNativePath(std::string_view stored);
/// Native form to stored: '/' becomes a backslash.
std::string ToStoredPath(std::string_view native);

bool IsSeparator(char c);
/// A drive-letter form ("C:...") or a leading separator.
bool IsAbsolutePath(std::string_view path);
/// Text before the last separator (either kind); empty when there is none.
std::string FolderOf(std::string_view path);
/// Text after the last separator.
std::string FileNameOf(std::string_view path);
/// folder + '/' + name, without doubling a separator the folder already ends with.
std::string JoinPath(std::string_view folder, std::string_view name);

/// Finds a name from a show file on disk: the exact path first, then each
/// component ignoring letter case, then names read as Windows-1252 and
/// transcoded to UTF-8. Returns the path found, or the native path unchanged
/// when nothing matches.
std::string ResolveOnDisk(std::string_view path);

/// True when the path names an existing file or folder (follows links).
bool PathExists(std::string_view path);
bool IsRegularFile(std::string_view path);
bool IsDirectory(std::string_view path);
/// True when something has the name `path`, a dangling link too (does not
/// follow links): the test for a free name to write to.
bool NameTaken(std::string_view path);
/// True when `path` itself is a symbolic link, whether its target exists or not.
bool IsSymbolicLink(std::string_view path);
/// What the link `path` points to, as stored in it; empty when it is no link.
std::string LinkTarget(std::string_view path);

/// The process's current directory: where the program was started, never a
/// show's folder (that is a ShowPlace). Paths the user typed on a command
/// line are taken from it.
std::string CurrentDirectory();

/// Makes a native path absolute against the current directory, without "." and ".." parts.
std::string AbsoluteFromCurrent(std::string_view path);

/// The longest name of a file the system opens (PATH_MAX less its terminator).
std::size_t MaxPathBytes();
/// A name longer than the system opens: no file has it, and readers refuse
/// it before building strings of its size.
inline bool ExceedsPathLimit(std::string_view path) {
    return path.size() > MaxPathBytes();
}

} // namespace kit
