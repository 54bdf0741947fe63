#include "kit/QtRect.h"
#include "kit/core/BundledRuntime.h"
#include "kit/core/MediaProcess.h"
#include "kit/core/ProgramFolder.h"
#include "player/FirstPictureFetch.h"
#include "player/RunShow.h"
#include "viewer/GlimmoraMain.h"
#include "viewer/core/ShowAtStart.h"

#include <QGuiApplication>
#include <QScreen>

#include <memory>

int main(int argc, char** argv) {
    kit::PrepareMediaProcess();
    // A player on a medium brings its own GStreamer plugins and sound font.
    kit::UseBundledRuntime(kit::ProgramFolder());

    // A show started from the command line has its first picture read while
    // the program connects to the display and builds its windows.
    std::unique_ptr<player::FirstPictureFetch> firstPicture;
    viewer::StartHooks hooks;
    hooks.beforeApplication = [&firstPicture](const std::vector<std::string>& arguments) {
        if (auto show = viewer::ShowAtStart(arguments))
            firstPicture = std::make_unique<player::FirstPictureFetch>(std::move(show->settings),
                                                                       std::move(show->showFolder));
    };
    hooks.applicationReady = [&firstPicture] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (firstPicture && screen)
            firstPicture->SetDesktop(kit::FromQRect(screen->geometry()));
    };
    return viewer::RunGlimmora(
        argc, argv,
        [&firstPicture](const viewer::ShowRequest& request) {
            player::RunShowOptions options;
            options.mainWindow = request.mainWindow;
            options.exitApplication = request.postApplicationExit;
            options.parts.firstPicture = firstPicture.get();
            player::RunShow(request.settings, request.showFolder, request.exitAfterShow, options);
        },
        hooks);
}
