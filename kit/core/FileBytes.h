#pragma once
// Reading the start of a file that came from outside: only regular files (a
// FIFO or device named like a show file must not stall a program), and never
// more than the caller's limit, whatever size the file has or claims.

#include <cstddef>
#include <string>

namespace kit {

/// At most `limit` bytes from the start of the regular file `path` into
/// `bytes`. False (and `bytes` empty) when it is not a regular file or cannot
/// be opened or read.
bool ReadFileStart(const std::string& path, std::size_t limit, std::string& bytes);

} // namespace kit
