/*
 * Runs the whole player from command line to event loop. RunGlimmora first lets the start object
 * answer requests that need no window, then creates the Qt application, gathers messages, dialogs
 * and the given show runner in one ViewerServices, and hands that to CGlimmorApp. The two hooks
 * run on either side of creating the application object. The exit code is the start object's
 * answer, 1 when InitInstance fails, or what the event loop returns.
 */
#include "viewer/GlimmoraMain.h"

#include "kit/NamedFormatImages.h"
#include "kit/ProgramStart.h"
#include "kit/QtMessages.h"
#include "kit/core/Version.h"
#include "viewer/CGlimmorApp.h"
#include "viewer/CMainFrame.h"
#include "viewer/QtViewerDialogs.h"
#include "viewer/core/DocumentRules.h"

#include <QApplication>

namespace viewer {

namespace {

constexpr const char* kHelpText =
    "usage: Glimmora [SWITCH...] [PATH]\n"
    "\n"
    "Plays a picture show (show.ini and its image list), one picture or all\n"
    "pictures of a folder.\n"
    "\n"
    "  PATH            a show file (any name containing \".ini\") is loaded and played\n"
    "  /show PICTURE   shows one picture; the program ends with the show\n"
    "  /folder FOLDER  shows all pictures of the folder\n"
    "  /view PATH      opens PATH without playing a picture or folder\n"
    "  /autoexit       ends the program when the show window closes\n"
    "  /play           starts the show at once\n"
    "  --help          prints this text\n"
    "  --version       prints the program's version\n"
    "\n"
    "Switches begin with \"-\" or \"/\" and count by the words they contain\n"
    "(/SlideShow is /show). Without a path, show.ini in the current folder plays.\n";

} // namespace

int RunGlimmora(int argc, char** argv, ShowRunner runShow, const StartHooks& hooks) {
    // Every argument is the program's own: Qt sees only the program name.
    kit::ProgramStart start(argc, argv);
    // A value from Answer becomes the exit code and ends the run here, before either hook is
    // called or a QApplication exists.
    if (auto code = start.Answer(
            {kWindowTitle, kHelpText,
             std::string("Glimmora ") + kit::kVersionText + "\n" + kit::kLicenceNotice}))
        return *code;
    if (hooks.beforeApplication)
        hooks.beforeApplication(start.Arguments());
    QApplication application(start.QtArgc(), start.QtArgv());
    kit::UseNamedFormatIconStyle();
    if (hooks.applicationReady)
        hooks.applicationReady();
    QApplication::setApplicationName(QString::fromLatin1(kWindowTitle));
    QApplication::setApplicationVersion(QString::fromLatin1(kit::kVersionText));
    QApplication::setDesktopFileName(QStringLiteral("glimmora"));

    // The services keep plain pointers to messages and dialogs, and dialogs refers to messages, so
    // both are declared before app and outlive it. The parent is null because there is no app yet
    // to supply a main window.
    kit::QtMessages messages(nullptr, kWindowTitle);
    QtViewerDialogs dialogs(messages, nullptr, DefaultAboutPicture(), kit::kPlayerBuildName,
                            kit::kVersionCode);
    ViewerServices services;
    services.runShow = std::move(runShow);
    services.dialogs = &dialogs;
    services.messages = &messages;
    services.aboutPicture = DefaultAboutPicture();

    CGlimmorApp app(std::move(services));
    if (!app.InitInstance(start.Arguments()))
        return 1;
    messages.setParent(app.mainFrame());
    return application.exec();
}

} // namespace viewer
