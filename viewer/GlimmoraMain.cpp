#include "viewer/GlimmoraMain.h"

#include "kit/QtMessages.h"
#include "kit/core/Version.h"
#include "viewer/CGlimmorApp.h"
#include "viewer/CMainFrame.h"
#include "viewer/QtViewerDialogs.h"
#include "viewer/core/DocumentRules.h"

#include <QApplication>

namespace viewer {

int RunGlimmora(int argc, char** argv, ShowRunner runShow) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kWindowTitle));
    QApplication::setApplicationVersion(QString::fromLatin1(kit::kVersionText));
    QApplication::setDesktopFileName(QStringLiteral("glimmora"));

    // Arguments as the system gave them: paths are bytes, not text.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);

    kit::QtMessages messages(nullptr, kWindowTitle);
    QtViewerDialogs dialogs(messages, nullptr, DefaultAboutPicture(), kit::kPlayerBuildName,
                            kit::kVersionCode);
    ViewerServices services;
    services.runShow = std::move(runShow);
    services.dialogs = &dialogs;
    services.messages = &messages;
    services.aboutPicture = DefaultAboutPicture();

    CGlimmorApp app(std::move(services));
    if (!app.InitInstance(arguments))
        return 1;
    messages.setParent(app.mainFrame());
    return application.exec();
}

} // namespace viewer
