#pragma once
// The show the command line starts as soon as the program is up, worked out
// ahead of the program's own start-up so that its first picture can be read
// while the window system connection is still being made.

#include "show/CShowParam.h"

#include <optional>
#include <string>
#include <vector>

namespace viewer {

struct StartingShow {
    /// The settings as the show will play them.
    show::CShowParam settings;
    /// The folder the show's relative paths start from; absolute, or empty.
    std::string showFolder;
};

/// Replays the start-up's decisions on the program's arguments (after its
/// name) without a window or a message. Nothing when the start-up plays no
/// show at once or cannot read the show file.
std::optional<StartingShow> ShowAtStart(const std::vector<std::string>& arguments);

} // namespace viewer
