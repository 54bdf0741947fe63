// The whole player program with a show runner that writes what it would play
// to the file named by GLIMMORA_RECORD, for end-to-end tests before and
// besides the real show window.

#include "viewer/GlimmoraMain.h"

#include "kit/core/ShowPath.h"

#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    return viewer::RunGlimmora(argc, argv, [](const viewer::ShowRequest& request) {
        if (const char* record = std::getenv("GLIMMORA_RECORD")) {
            std::ofstream out(record, std::ios::app);
            out << request.settings.imageInfoType << '|' << request.settings.imageInfo << '|'
                << request.showFolder << '|' << request.exitAfterShow << '|'
                << request.settings.timer << '\n';
        }
        if (request.exitAfterShow)
            request.postApplicationExit();
    });
}
