#pragma once
// Where a program finds the media library (libglimm-media.so): beside itself,
// else where the install puts it. No Qt: the CD project copies the library
// from the same place.

#include <string>
#include <vector>

namespace platform {

inline constexpr const char* kMediaLibraryFileName = "libglimm-media.so";

/// The places looked at, in order, for a program in `programFolder`; empty
/// for a folder that is not absolute.
std::vector<std::string> MediaLibraryCandidates(const std::string& programFolder);

/// The first candidate that is a file, or "".
std::string FindMediaLibrary(const std::string& programFolder);

} // namespace platform
