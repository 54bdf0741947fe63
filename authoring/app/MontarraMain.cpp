/*
 * Runs the program from command line to exit code in stages: help or version text, then the
 * show-file command that needs no window, then the display check and the Qt start. After that the
 * service table is filled, the application object is built on it, and the event loop runs. Each
 * stage may end the run early. The service table has to be complete before the application object
 * takes its copy.
 */
#include "authoring/app/MontarraMain.h"

#include "authoring/app/CMainFrame.h"
#include "authoring/app/CMontarraApp.h"
#include "authoring/app/HelpWindow.h"
#include "authoring/app/MontarraWindows.h"
#include "authoring/shared/QtAuthoringDialogs.h"
#include "kit/NamedFormatImages.h"
#include "kit/ProgramStart.h"
#include "kit/QtMessages.h"
#include "kit/core/Version.h"

#include <QApplication>
#include <QPointer>

#include <iostream>

namespace authoring {
namespace {

constexpr const char* kUsage =
    "Usage: Montarra [SHOW]\n"
    "       Montarra /C PATH     write a default show file (AUTOEXIT on) and end;\n"
    "                            an old file at PATH is kept with .bak as extension\n"
    "       Montarra /N PATH     write a default show file and open it (asks before\n"
    "                            replacing an existing file)\n"
    "       Montarra /O SHOW     open a show file\n"
    "Flags may start with '/' or '-'; the path may follow the letter directly.\n"
    "  --help     this text\n"
    "  --version  the program's version\n";

} // namespace

int RunMontarra(int argc, char** argv, ShowTester runShow) {
    kit::ProgramStart start(argc, argv);
    if (auto code = start.AnswerHelpOrVersion({"Montarra", kUsage,
                                               std::string("Montarra ") + kit::kVersionText + " (" +
                                                   kit::kVersionCode + ")\n" + kit::kLicenceNotice},
                                              std::cout))
        return *code;
    const std::vector<std::string>& arguments = start.Arguments();
    const CMontarraCommandLineInfo commandLine = CMontarraCommandLineInfo::Parse(arguments);

    if (commandLine.CreatesAndEnds()) {
        // Written without a window: scripts and installers use this.
        CMontarraApp app({}, {});
        app.WriteStartValues();
        std::string error;
        if (!app.CreateDefaultShow(commandLine.targetPath, &error)) {
            std::cerr << "Montarra: cannot write " << commandLine.targetPath << ": " << error
                      << "\n";
            return 1;
        }
        return 0;
    }
    // Writing a show file needs no display; a window does.
    if (auto code = kit::ProgramStart::RequireDisplay("Montarra", std::cerr))
        return *code;
    // Qt keeps using the argument count and array it is given, so `start` must outlive
    // `application`; the declaration order ensures that.
    QApplication application(start.QtArgc(), start.QtArgv());
    kit::UseNamedFormatIconStyle();
    QApplication::setApplicationName(QStringLiteral("Montarra"));
    QApplication::setApplicationVersion(QString::fromLatin1(kit::kVersionText));
    QApplication::setDesktopFileName(QStringLiteral("montarra"));

    kit::QtMessages messages(nullptr, "Montarra");
    QtAuthoringDialogs dialogs(messages);
    // Made on first use as a window of the main window, so it closes and is
    // destroyed with it.
    QPointer<HelpWindow> help;
    // Filled in once the application object exists. The help hook captures this variable by
    // reference, so it sees the later value; until then a help window would get no parent.
    CMontarraApp* owner = nullptr;
    AuthoringServices services;
    services.messages = &messages;
    services.dialogs = &dialogs;
    services.runShow = std::move(runShow);
    // The QPointer turns null when the main window deletes the help, so the next request makes a
    // new window instead of using a dangling pointer.
    services.showHelp = [&help, &owner, &messages](const std::string& topic) {
        if (!help)
            help = new HelpWindow(HelpWindow::DefaultHelpFolders(),
                                  owner ? owner->mainFrame() : nullptr);
        if (!help->ShowTopic(topic))
            messages.ShowOk("The help topic \"" + topic + "\" is not installed.",
                            kit::MessageIcon::Information, {});
    };
    WireWindows(services);

    CMontarraApp app(services, MakeWindows(services));
    // Set before InitInstance, so that help asked for during start-up can already find the main
    // window if there is one.
    owner = &app;
    app.WriteStartValues();
    if (!app.InitInstance(commandLine))
        return 1;
    messages.setParent(app.mainFrame());
    return application.exec();
}

} // namespace authoring
