/*
 * Looks for the help file on disk, trying the remembered path before the folders.
 */
#include "player/commands/core/HelpLookup.h"

#include "kit/core/ShowPath.h"

namespace player {

std::string FindHelpFile(const std::string& known, const std::vector<std::string>& folders) {
    if (!known.empty() && kit::IsRegularFile(known))
        return known;
    for (const std::string& folder : folders) {
        if (folder.empty())
            continue;
        // The folder outranks the name: glimm.txt in the first folder wins over glimm.chm in the
        // second.
        for (const char* name : {"glimm.chm", "glimm.htm", "glimm.txt"}) {
            const std::string found = kit::ResolveOnDisk(kit::JoinPath(folder, name));
            if (kit::IsRegularFile(found))
                return found;
        }
    }
    return {};
}

} // namespace player
