#pragma once
// Which shared libraries a medium leaves to the machine it plays on. A
// desktop Linux always has its C library, an X11 client side, OpenGL, a sound
// server's client and fonts; copying those would fight the machine's own
// drivers and servers. Everything else the player needs travels with it.

#include <string>
#include <string_view>
#include <vector>

namespace publish {

/// One rule of the table: libraries whose file name starts with `prefix`.
struct SystemLibraryRule {
    std::string_view prefix;
    std::string_view reason;
};

/// The whole table, in the order it is consulted.
const std::vector<SystemLibraryRule>& SystemLibraryRules();

/// The rule that leaves `soname` (e.g. "libX11.so.6") to the system, or
/// nullptr when the library goes onto the medium.
const SystemLibraryRule* SystemRuleFor(std::string_view soname);

} // namespace publish
