#include "kit/core/BundledRuntime.h"
#include "kit/core/ProgramFolder.h"
#include "player/RunShow.h"
#include "viewer/GlimmoraMain.h"

#include <QtGlobal>

int main(int argc, char** argv) {
    // A player on a medium brings its own GStreamer plugins and sound font.
    kit::UseBundledRuntime(kit::ProgramFolder());
    // Qt 6.4's FFmpeg media backend garbles MP2, cannot play MIDI and draws
    // palette videos as stripes: sounds and videos go through GStreamer.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    return viewer::RunGlimmora(argc, argv, [](const viewer::ShowRequest& request) {
        player::RunShowOptions options;
        options.mainWindow = request.mainWindow;
        options.exitApplication = request.postApplicationExit;
        player::RunShow(request.settings, request.showFolder, request.exitAfterShow, options);
    });
}
