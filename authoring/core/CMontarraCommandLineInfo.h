#pragma once
// The authoring program's command line: one-letter modes "C" (write a default
// show file and end), "N" (write one and open it) and "O" (open), given with
// "/" or "-", and plain paths.

#include <string>
#include <string_view>
#include <vector>

namespace authoring {

class CMontarraCommandLineInfo {
public:
    enum class ShellCommand { FileNew, FileOpen, FileNothing };

    ShellCommand shellCommand = ShellCommand::FileNew;
    std::string fileName;      ///< show file to open
    std::string mode;          ///< "C", "N", "O" or another flag in upper case; empty for none
    std::string plainArgument; ///< last argument that is not a flag
    std::string targetPath;    ///< where "C" and "N" write the default show file

    /// "-x", or "/x" when it is not a path (absolute paths start with "/"
    /// here): it names nothing on disk and neither does its first folder.
    static bool IsFlag(std::string_view argument);
    void ParseParam(std::string_view argument);
    static CMontarraCommandLineInfo Parse(const std::vector<std::string>& arguments);

    /// "C" with a target: write the file, then end without a window.
    bool CreatesAndEnds() const { return mode == "C" && !targetPath.empty(); }
    /// "N" with a target: write the file, then go on and open it.
    bool CreatesAndOpens() const { return mode == "N" && !targetPath.empty(); }
    /// The show file to open at start; empty for a new, empty show.
    std::string FileToOpen() const;
};

} // namespace authoring
