#pragma once
// Where the player finds its help file.

#include <string>

namespace player {

/// The help file to open: `known` when it still exists, else the first of
/// "glimm.chm", "glimm.htm", "glimm.txt" in `programFolder` (names matched
/// ignoring case); empty when there is none.
std::string FindHelpFile(const std::string& known, const std::string& programFolder);

} // namespace player
