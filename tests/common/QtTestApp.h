#pragma once
// The application object widget tests need, and a wait that returns as soon
// as a condition holds (events keep flowing while it waits).

#include <QApplication>
#include <QDeadlineTimer>

#include <functional>

namespace testing_support {

inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "glimm-tests";
    static char* argv[] = {name, nullptr};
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
