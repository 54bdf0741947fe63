#pragma once
// The command table of montarra-cli. A command file registers itself with a
// static CliCommandRegistration, so adding a command touches no other file.

#include "kit/core/Messages.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace cli {

/// Exit codes: success, the operation failed on its input, usage error.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct CliCommand {
    std::string name;
    std::string usage; ///< arguments after the command name
    std::function<int(const std::vector<std::string>& args)> run;
    /// More lines for "--help" after the usage line; empty for none.
    std::string help = {};
};

std::vector<CliCommand>& CommandTable();

/// What main() does with a command's arguments before the command sees them:
/// "--help" prints "usage: montarra-cli NAME USAGE" (exit 0), and an argument
/// starting with "--" that the usage does not name ("--format" also as
/// "--format=2") is refused with exit 2. A command whose usage names --help
/// answers it and reads all its options itself: nothing is checked for it.
/// Empty when the command is to run.
std::optional<int> AnswerGenericOptions(const CliCommand& command,
                                        const std::vector<std::string>& args, std::ostream& out,
                                        std::ostream& err);

struct CliCommandRegistration {
    explicit CliCommandRegistration(CliCommand command);
};

/// Messages on stderr; questions get the answer the command line gave.
class ConsoleMessages final : public kit::Messages {
public:
    explicit ConsoleMessages(bool answerYes) : yes_(answerYes) {}
    void ShowOk(const std::string& text, kit::MessageIcon icon,
                const std::string& caption) override;
    bool AskYesNo(const std::string& text, kit::MessageIcon icon,
                  const std::string& caption) override;
    /// A script cannot cancel: the command line's answer, as for Yes/No.
    kit::Answer AskYesNoCancel(const std::string& text, kit::MessageIcon icon,
                               const std::string& caption) override;

private:
    bool yes_;
};

/// Removes every `flag` from `args`; true when it was there.
inline bool TakeFlag(std::vector<std::string>& args, const std::string& flag) {
    bool found = false;
    std::vector<std::string> rest;
    for (auto& arg : args) {
        if (arg == flag)
            found = true;
        else
            rest.push_back(std::move(arg));
    }
    args = std::move(rest);
    return found;
}

/// Prints "usage: montarra-cli <name> <usage>" on stderr and returns kExitUsage.
int UsageError(const std::string& name);
/// Prints a message on stderr (with a newline).
void PrintError(const std::string& message);

} // namespace cli
