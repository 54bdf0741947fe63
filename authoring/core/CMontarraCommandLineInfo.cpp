#include "authoring/core/CMontarraCommandLineInfo.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"

namespace authoring {

bool CMontarraCommandLineInfo::IsFlag(std::string_view argument) {
    if (argument.empty())
        return false;
    if (argument[0] == '-')
        return true;
    if (argument[0] != '/' || kit::PathExists(argument))
        return false;
    // A show file still to be written names nothing yet, but its folders do;
    // "/C/path" has no first folder "/C".
    const std::size_t second = argument.find('/', 1);
    return second == std::string_view::npos || !kit::PathExists(argument.substr(0, second));
}

void CMontarraCommandLineInfo::ParseParam(std::string_view argument) {
    if (IsFlag(argument)) {
        const std::string_view text = argument.substr(1);
        const char letter = text.empty() ? '\0' : kit::AsciiUpper(text[0]);
        if (letter == 'C') {
            mode = "C";
            targetPath = std::string(text.substr(1));
            shellCommand = ShellCommand::FileNothing;
        } else if (letter == 'N') {
            mode = "N";
            targetPath = std::string(text.substr(1));
            fileName = targetPath;
            shellCommand = ShellCommand::FileOpen;
        } else {
            // "O" and any other flag: the flag itself becomes the mode, so a
            // plain path after an unknown flag is not taken for a show.
            mode = kit::AsciiUpper(text);
            if (letter == 'O')
                shellCommand = ShellCommand::FileOpen;
        }
        return;
    }
    plainArgument = std::string(argument);
    if (mode.empty()) {
        mode = "O";
        shellCommand = ShellCommand::FileOpen;
    }
    if (mode == "O") {
        fileName = plainArgument;
    } else if (mode == "C") {
        targetPath = plainArgument;
    } else if (mode == "N") {
        targetPath = plainArgument;
        fileName = plainArgument;
    }
}

CMontarraCommandLineInfo
CMontarraCommandLineInfo::Parse(const std::vector<std::string>& arguments) {
    CMontarraCommandLineInfo info;
    for (const auto& argument : arguments)
        info.ParseParam(argument);
    return info;
}

std::string CMontarraCommandLineInfo::FileToOpen() const {
    // "C" without a path and an "open" without a name start as if nothing had
    // been given: an empty name would only fail and end the program silently.
    return shellCommand == ShellCommand::FileOpen ? fileName : std::string();
}

} // namespace authoring
