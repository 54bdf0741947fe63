#pragma once
// Where the player finds its help file.

#include <string>
#include <vector>

namespace player {

/// The help file to open: `known` when it still exists, else the first of
/// "glimm.chm", "glimm.htm", "glimm.txt" in the first of `folders` that has
/// one (names matched ignoring case); empty when there is none. The player
/// passes kit::ProgramDataFolders(), the authoring copy no folder.
std::string FindHelpFile(const std::string& known, const std::vector<std::string>& folders);

} // namespace player
