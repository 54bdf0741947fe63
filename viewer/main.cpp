#include "viewer/GlimmoraMain.h"

#include <cstdio>

int main(int argc, char** argv) {
    // Until the show window is part of the build, a show request only reports
    // what it would play and keeps the exit-after-show promise.
    return viewer::RunGlimmora(argc, argv, [](const viewer::ShowRequest& request) {
        std::fprintf(stderr, "Glimmora: no show window in this build (source %d: %s)\n",
                     request.settings.imageInfoType, request.settings.imageInfo.c_str());
        if (request.exitAfterShow)
            request.postApplicationExit();
    });
}
