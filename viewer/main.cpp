#include "kit/core/BundledRuntime.h"
#include "kit/core/MediaProcess.h"
#include "kit/core/ProgramFolder.h"
#include "player/RunShow.h"
#include "viewer/GlimmoraMain.h"

int main(int argc, char** argv) {
    kit::PrepareMediaProcess();
    // A player on a medium brings its own GStreamer plugins and sound font.
    kit::UseBundledRuntime(kit::ProgramFolder());
    return viewer::RunGlimmora(argc, argv, [](const viewer::ShowRequest& request) {
        player::RunShowOptions options;
        options.mainWindow = request.mainWindow;
        options.exitApplication = request.postApplicationExit;
        player::RunShow(request.settings, request.showFolder, request.exitAfterShow, options);
    });
}
