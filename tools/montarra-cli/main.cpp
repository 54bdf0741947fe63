// montarra-cli: show files, protected pictures and video facts for scripts and
// CD production.

#include "CliCommand.h"

#include <QGuiApplication>

#include <algorithm>
#include <iostream>

namespace {

void PrintHelp() {
    auto commands = cli::CommandTable();
    std::sort(commands.begin(), commands.end(),
              [](const cli::CliCommand& a, const cli::CliCommand& b) { return a.name < b.name; });
    std::cerr << "usage: montarra-cli COMMAND [ARGS]\n\ncommands:\n";
    for (const auto& command : commands)
        std::cerr << "  " << command.name << " " << command.usage << "\n";
}

// Qt's own diagnostics (missing runtime folder and the like) are no business
// of a script reading our output; they show only when asked for.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || type == QtCriticalMsg ||
        qEnvironmentVariableIsSet("MONTARRA_CLI_DEBUG"))
        std::cerr << message.toStdString() << "\n";
}

} // namespace

int main(int argc, char** argv) {
    // Pictures are decoded without a screen; a script has no display to offer.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    QGuiApplication app(argc, argv);

    if (argc < 2) {
        PrintHelp();
        return cli::kExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp();
        return cli::kExitOk;
    }
    for (const auto& command : cli::CommandTable()) {
        if (command.name == name)
            return command.run(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::cerr << "montarra-cli: unknown command '" << name << "'\n";
    PrintHelp();
    return cli::kExitUsage;
}
