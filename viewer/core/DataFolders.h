#pragma once
// Data the player keeps beside its program file (help pages, info texts, the
// guard library) is found there when it runs from the build tree, and under
// ../share/glimmora/ when it runs from an installed tree.

#include <string>
#include <vector>

namespace viewer {

/// The folders searched, in order, for a program in `programFolder`.
std::vector<std::string> DataFolders(const std::string& programFolder);

/// Full path of the first existing `name` in those folders; empty when none has it.
std::string FindDataFile(const std::string& programFolder, const std::string& name);

} // namespace viewer
