#pragma once
// A session bus of a test's own (dbus-daemon with no services to start) and
// the fake screen-saver service on it. The daemon and the service are child
// processes, stopped when the object goes.

#include <QProcess>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class PrivateSessionBus {
public:
    /// Starts the daemon; Address() is empty when it could not start.
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    const QString& Address() const { return address_; }
    /// Makes the bus this process's session bus. Qt connects to the session
    /// bus once per process, so call it before anything uses the bus.
    void UseAsSessionBus() const;

    /// Starts the fake screen-saver service (a fresh log); true once it serves.
    bool StartScreenSaver();
    void StopScreenSaver();
    /// The calls the service has logged so far, one line each.
    std::vector<std::string> ScreenSaverCalls() const;
    /// Waits until the log has `count` lines (events keep flowing); false on timeout.
    bool WaitForCalls(std::size_t count, int timeoutMs = 10000) const;

private:
    std::unique_ptr<QProcess> daemon_;
    std::unique_ptr<QProcess> service_;
    QString folder_;
    QString address_;
    QString log_;
};

} // namespace testing_support
