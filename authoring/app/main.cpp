/*
 * Starts the authoring program and hands it the player as a callback, so the call into the player
 * is made here.
 */
#include "authoring/app/MontarraMain.h"
#include "kit/core/MediaProcess.h"
#include "player/RunShow.h"

#include <QApplication>

int main(int argc, char** argv) {
    kit::PrepareMediaProcess();
    return authoring::RunMontarra(argc, argv,
                                  [](show::CShowParam& settings, const std::string& folder) {
                                      player::RunShowOptions options;
                                      options.program = player::PlayerProgram::Montarra();
                                      // Looked up at each start of a show, so it is the window
                                      // active then.
                                      options.mainWindow = QApplication::activeWindow();
                                      player::RunShow(settings, folder, false, options);
                                  });
}
