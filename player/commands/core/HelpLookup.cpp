#include "player/commands/core/HelpLookup.h"

#include "kit/core/ShowPath.h"

namespace player {

std::string FindHelpFile(const std::string& known, const std::string& programFolder) {
    if (!known.empty() && kit::IsRegularFile(known))
        return known;
    if (programFolder.empty())
        return {};
    for (const char* name : {"glimm.chm", "glimm.htm", "glimm.txt"}) {
        const std::string found = kit::ResolveOnDisk(kit::JoinPath(programFolder, name));
        if (kit::IsRegularFile(found))
            return found;
    }
    return {};
}

} // namespace player
