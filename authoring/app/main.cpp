#include "authoring/app/MontarraMain.h"
#include "player/RunShow.h"

#include <QApplication>
#include <QtGlobal>

int main(int argc, char** argv) {
    // Qt 6.4's FFmpeg media backend garbles MP2, cannot play MIDI and draws
    // palette videos as stripes: sounds and videos go through GStreamer.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    return authoring::RunMontarra(argc, argv,
                                  [](show::CShowParam& settings, const std::string& folder) {
                                      player::RunShowOptions options;
                                      options.program = player::PlayerProgram::Montarra();
                                      options.mainWindow = QApplication::activeWindow();
                                      player::RunShow(settings, folder, false, options);
                                  });
}
