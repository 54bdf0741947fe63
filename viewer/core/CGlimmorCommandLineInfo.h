#pragma once
// The player's command line. Switch words are found anywhere inside a switch,
// so "/SlideShow" counts as "show" and "/display" as "play"; users and CD
// autorun files rely on such spellings.

#include <string>
#include <string_view>
#include <vector>

namespace viewer {

class CGlimmorCommandLineInfo {
public:
    std::string switchText;    ///< last switch, lower-cased, without its "-" or "/"
    std::string plainArgument; ///< last argument that is not a switch
    bool play = false;
    bool autoexit = false;
    bool show = false;
    bool view = false;
    bool folder = false;

    /// "-word", or "/word" when it is not also the path of something on disk.
    static bool IsSwitch(std::string_view argument);
    /// One argument as the program received it.
    void ParseParam(std::string_view argument);
    /// All arguments after the program name, left to right.
    static CGlimmorCommandLineInfo Parse(const std::vector<std::string>& arguments);
};

} // namespace viewer
