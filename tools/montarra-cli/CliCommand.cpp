#include "CliCommand.h"

#include <iostream>

namespace cli {

std::vector<CliCommand>& CommandTable() {
    static std::vector<CliCommand> table;
    return table;
}

CliCommandRegistration::CliCommandRegistration(CliCommand command) {
    CommandTable().push_back(std::move(command));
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
