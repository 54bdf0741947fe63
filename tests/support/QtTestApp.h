#pragma once
// The application object widget tests need, and a wait that returns as soon
// as a condition holds (events keep flowing while it waits).

#include <QApplication>
#include <QDeadlineTimer>

#include <functional>

namespace testing_support {

/// `onScreen`: the end-to-end tests draw on the X server; all others offscreen.
inline QApplication& TestApp(bool onScreen = false) {
    // The harness links start-up code that sets these; a test program run
    // outside it (a debugger, a script) gets the same platform here.
    if (!onScreen && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    static int argc = 1;
    static char name[] = "glimm-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's input devices go away at exit after statics and
    // must not find their application gone.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

/// First base of a fixture whose members are widgets.
struct WithTestApp {
    WithTestApp() { TestApp(); }
};

/// Processes events until `done` holds or `timeoutMs` passed; returns `done()`.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace testing_support
