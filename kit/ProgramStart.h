#pragma once
// The first thing a program's main() does, before any Qt application object:
// the command line is copied whole (Qt would otherwise take -display,
// -platform, -geometry, -style, -reverse and friends out of it and act on
// them), --help and --version are answered without a display, and a missing
// display ends the program with one line instead of Qt's abort.
//
//     int main(int argc, char** argv) {
//         kit::ProgramStart start(argc, argv);
//         if (auto code = start.Answer({"Glimmora", kHelpText, kVersionLine}))
//             return *code;
//         QApplication app(start.QtArgc(), start.QtArgv());
//         ... parse start.Arguments() ...
//     }

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kit {

/// What a program says about itself on its command line.
struct ProgramTexts {
    std::string name;    ///< program name at the start of the error line
    std::string help;    ///< printed for --help (a final newline is added when missing)
    std::string version; ///< printed for --version (likewise)
};

class ProgramStart {
public:
    /// Copies the arguments; argv is not changed and need not outlive this object.
    ProgramStart(int argc, char** argv);
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    /// Every argument after the program name, as bytes, in order.
    const std::vector<std::string>& Arguments() const { return arguments_; }

    /// --help or --version anywhere on the command line: the text on `out`, exit code 0.
    std::optional<int> AnswerHelpOrVersion(const ProgramTexts& texts, std::ostream& out) const;
    /// Sets the platform ChoosePlatform picks (X11 through Xwayland in a
    /// Wayland session), then checks it can start: one line on `err` and
    /// exit code 1 when it cannot.
    static std::optional<int> RequireDisplay(const std::string& programName, std::ostream& err);
    /// Both, for a windowed program: an exit code when main() is done, else nothing.
    std::optional<int> Answer(const ProgramTexts& texts) const;

    /// For the Qt application object: the program name alone, so Qt acts on no argument.
    int& QtArgc() { return qtArgc_; }
    char** QtArgv() { return qtArgv_.data(); }

private:
    std::vector<std::string> arguments_;
    std::string programName_;
    int qtArgc_ = 1;
    std::vector<char*> qtArgv_;
};

/// Whether the Qt platform the program will use (kit::ChoosePlatform) can
/// start: a display (X11 or Wayland) that answers, or a platform without one
/// (offscreen and the like).
/// On false, `reason` says why in a few words.
bool DisplayAvailable(std::string* reason);

} // namespace kit
