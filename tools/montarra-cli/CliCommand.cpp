/*
 * Keeps the table of commands and answers the arguments that are handled alike for every command.
 * Static registrations fill the table, and UsageError later looks up usage texts in it. A
 * command's usage text is both printed and searched for option names, so its wording decides which
 * "--" arguments get through. Help goes to the given output stream; errors and the console
 * messages go to stderr, which keeps stdout for a command's results.
 */
#include "CliCommand.h"

#include <cctype>
#include <iostream>

namespace cli {

std::vector<CliCommand>& CommandTable() {
    // A local static is built on first use, so registrations in other source files can run in any
    // order before main().
    static std::vector<CliCommand> table;
    return table;
}

CliCommandRegistration::CliCommandRegistration(CliCommand command) {
    CommandTable().push_back(std::move(command));
}

namespace {

// The options a usage text names: every word that starts with "--", up to the
// first character that cannot be part of an option name.
std::vector<std::string> NamedOptions(const std::string& usage) {
    std::vector<std::string> options;
    for (std::size_t at = usage.find("--"); at != std::string::npos;
         at = usage.find("--", at + 2)) {
        std::size_t end = at + 2;
        while (end < usage.size() &&
               (std::isalnum(static_cast<unsigned char>(usage[end])) || usage[end] == '-'))
            ++end;
        if (end > at + 2)
            options.push_back(usage.substr(at, end - at));
        // The loop goes on at at + 2, which is now exactly end. "[--size WxH] [--fps N]" gives
        // "--size" and "--fps".
        at = end - 2;
    }
    return options;
}

bool Names(const std::vector<std::string>& options, const std::string& argument) {
    for (const std::string& option : options) {
        if (argument == option || argument.rfind(option + "=", 0) == 0)
            return true;
    }
    return false;
}

} // namespace

std::optional<int> AnswerGenericOptions(const CliCommand& command,
                                        const std::vector<std::string>& args, std::ostream& out,
                                        std::ostream& err) {
    const std::vector<std::string> options = NamedOptions(command.usage);
    if (Names(options, "--help"))
        return std::nullopt;
    const std::string usage = "usage: montarra-cli " + command.name + " " + command.usage + "\n";
    // Help is looked for in all arguments first, so it wins even after an unknown option.
    for (const std::string& argument : args) {
        if (argument == "--help") {
            out << usage << command.help;
            return kExitOk;
        }
    }
    for (const std::string& argument : args) {
        if (argument.rfind("--", 0) == 0 && !Names(options, argument)) {
            err << "montarra-cli " << command.name << ": unknown option '" << argument << "'\n"
                << usage;
            return kExitUsage;
        }
    }
    return std::nullopt;
}

int UsageError(const std::string& name) {
    for (const CliCommand& command : CommandTable())
        if (command.name == name)
            std::cerr << "usage: montarra-cli " << name << " " << command.usage << "\n";
    return kExitUsage;
}

void ConsoleMessages::ShowOk(const std::string& text, kit::MessageIcon, const std::string&) {
    std::cerr << text << "\n";
}

bool ConsoleMessages::AskYesNo(const std::string& text, kit::MessageIcon, const std::string&) {
    std::cerr << text << (yes_ ? " -> Yes\n" : " -> No\n");
    return yes_;
}

kit::Answer ConsoleMessages::AskYesNoCancel(const std::string& text, kit::MessageIcon icon,
                                            const std::string& caption) {
    return AskYesNo(text, icon, caption) ? kit::Answer::Yes : kit::Answer::No;
}

void PrintError(const std::string& message) {
    std::cerr << message << "\n";
}

} // namespace cli
