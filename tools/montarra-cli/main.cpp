// montarra-cli: show files, protected pictures and video facts for scripts and
// CD production.

#include "CliCommand.h"
#include "kit/ProgramStart.h"
#include "kit/core/Version.h"

#include <QGuiApplication>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace {

std::string HelpText() {
    auto commands = cli::CommandTable();
    std::sort(commands.begin(), commands.end(),
              [](const cli::CliCommand& a, const cli::CliCommand& b) { return a.name < b.name; });
    std::ostringstream text;
    text << "usage: montarra-cli COMMAND [ARGS]\n\ncommands:\n";
    for (const auto& command : commands)
        text << "  " << command.name << " " << command.usage << "\n";
    text << "\n  --help     prints this text\n  --version  prints the program's version\n";
    return text.str();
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
    // Arguments are file names of the script's choosing: Qt sees none of them.
    kit::ProgramStart start(argc, argv);
    const std::vector<std::string>& arguments = start.Arguments();
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "--version")) {
        const kit::ProgramTexts texts{"montarra-cli", HelpText(),
                                      std::string("montarra-cli ") + kit::kVersionText + "\n" +
                                          kit::kLicenceNotice};
        return *start.AnswerHelpOrVersion(texts, std::cout);
    }

    // Pictures are decoded without a screen; a script has no display to offer.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQtMessages);
    QGuiApplication app(start.QtArgc(), start.QtArgv());

    if (arguments.empty()) {
        std::cerr << HelpText();
        return cli::kExitUsage;
    }
    const std::string& name = arguments[0];
    if (name == "-h" || name == "help") {
        std::cout << HelpText();
        return cli::kExitOk;
    }
    for (const auto& command : cli::CommandTable()) {
        if (command.name != name)
            continue;
        const std::vector<std::string> args(arguments.begin() + 1, arguments.end());
        if (auto code = cli::AnswerGenericOptions(command, args, std::cout, std::cerr))
            return *code;
        return command.run(args);
    }
    std::cerr << "montarra-cli: unknown command '" << name << "'\n" << HelpText();
    return cli::kExitUsage;
}
