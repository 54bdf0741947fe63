// Linked into every Qt test program: widgets draw offscreen unless a test
// runs under a real X server, and media always go through GStreamer. Set
// before main() so Qt reads them at start.

#include <cstdlib>

namespace {

struct QtTestEnvironment {
    QtTestEnvironment() {
#ifndef GLIMM_E2E
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
        ::setenv("QT_MEDIA_BACKEND", "gstreamer", 1);
    }
};

const QtTestEnvironment kEnvironment;

} // namespace
