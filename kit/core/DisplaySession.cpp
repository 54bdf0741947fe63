/*
 * Chooses Qt's platform from four environment variables, which FromProcess takes as one snapshot
 * so that the choice depends on nothing but its argument. An empty first field in the result
 * leaves QT_QPA_PLATFORM alone.
 */
#include "kit/core/DisplaySession.h"

#include <cstdlib>

namespace kit {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Splits at ';' in order and drops empty names: "wayland;;xcb" gives two.
std::vector<std::string> FailoverList(const std::string& platforms) {
    std::vector<std::string> names;
    std::string::size_type start = 0;
    while (start <= platforms.size()) {
        const auto end = platforms.find(';', start);
        // For the last name `end` is npos; the count is then huge and substr stops at the end.
        const std::string name = platforms.substr(start, end - start);
        if (!name.empty())
            names.push_back(name);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return names;
}

} // namespace

DisplayEnvironment DisplayEnvironment::FromProcess() {
    return {Variable("DISPLAY"), Variable("WAYLAND_DISPLAY"), Variable("XDG_SESSION_TYPE"),
            Variable("QT_QPA_PLATFORM")};
}

bool IsWaylandSession(const DisplayEnvironment& environment) {
    return !environment.waylandDisplay.empty() || environment.sessionType == "wayland";
}

PlatformChoice ChoosePlatform(const DisplayEnvironment& environment) {
    // An existing setting wins and is only split into the names to try.
    if (!environment.qtPlatform.empty())
        return {{}, FailoverList(environment.qtPlatform)};
    const bool wayland = IsWaylandSession(environment);
    // Only this case asks for a platform to be set: a Wayland session that also has an X display
    // runs through xcb.
    if (wayland && !environment.display.empty())
        return {"xcb", {"xcb"}};
    if (wayland)
        return {{}, {"wayland", "xcb"}};
    return {{}, {"xcb"}};
}

} // namespace kit
