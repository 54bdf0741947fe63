#include "viewer/core/CGlimmorCommandLineInfo.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"

namespace viewer {

bool CGlimmorCommandLineInfo::IsSwitch(std::string_view argument) {
    if (argument.empty())
        return false;
    if (argument[0] == '-')
        return true;
    // Here "/" also starts every absolute path: only a single word that names
    // nothing on disk is a switch.
    return argument[0] == '/' && argument.find('/', 1) == std::string_view::npos &&
           !kit::PathExists(argument);
}

void CGlimmorCommandLineInfo::ParseParam(std::string_view argument) {
    if (!IsSwitch(argument)) {
        plainArgument = std::string(argument);
        return;
    }
    switchText = kit::AsciiLower(argument.substr(1));
    const auto has = [this](std::string_view word) {
        return switchText.find(word) != std::string::npos;
    };
    // The order matters: of the three source words, the one tested last wins.
    if (has("show")) {
        show = true;
        view = false;
        folder = false;
    }
    if (has("view")) {
        view = true;
        show = false;
        folder = false;
    }
    if (has("folder")) {
        folder = true;
        show = false;
        view = false;
    }
    if (has("autoexit"))
        autoexit = true;
    if (has("play"))
        play = true;
}

CGlimmorCommandLineInfo CGlimmorCommandLineInfo::Parse(const std::vector<std::string>& arguments) {
    CGlimmorCommandLineInfo info;
    for (const auto& argument : arguments)
        info.ParseParam(argument);
    return info;
}

} // namespace viewer
