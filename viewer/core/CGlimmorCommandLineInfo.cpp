#include "viewer/core/CGlimmorCommandLineInfo.h"

#include "kit/core/Ascii.h"

namespace viewer {

void CGlimmorCommandLineInfo::ParseParam(std::string_view argument) {
    if (argument.empty() || (argument[0] != '-' && argument[0] != '/')) {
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
