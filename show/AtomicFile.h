#pragma once
// Replacing a show file so that a failed write never destroys the old one.

#include <string>
#include <string_view>

namespace show {

/// Writes `bytes` to a temporary file beside `path`, flushes it and renames it
/// over `path`. On failure `path` is untouched, no temporary file is left and
/// `error` (when given) says why. `executable` makes the file runnable by
/// whoever may read it (programs copied onto a CD).
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr, bool executable = false);

} // namespace show
