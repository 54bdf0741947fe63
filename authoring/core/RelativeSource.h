#pragma once
// The image source of a new show, written relative to its settings file when
// it lies in that file's folder, so that the folder can be moved or burnt.

#include <string>

namespace authoring {

/// "./" + the rest of `source` when it lies inside the folder of
/// `settingsFile` (just "./" for that folder itself); `source` unchanged
/// otherwise. Names are compared ignoring letter case, as shows made on
/// Windows expect, but only where both spellings name the same folder on disk.
std::string MakeSourceRelative(const std::string& source, const std::string& settingsFile);

} // namespace authoring
