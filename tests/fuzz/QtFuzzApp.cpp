// The picture targets decode with Qt's image plugins, which want an
// application object: it is made once, offscreen, before the first input.

#include <QGuiApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Kept for the whole run: libFuzzer never returns from its loop.
    static QGuiApplication* const app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}
