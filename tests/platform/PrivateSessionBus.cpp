/*
 * Runs a dbus-daemon as a child process on a socket in a fresh temporary folder, and a
 * screen-saver service as a second child that is given the daemon's address. Both report through
 * standard output, the daemon with its address and the service with "ready", and both reads end at
 * a deadline. The service's calls come back through a log file in the same folder, so the
 * constructor has to succeed before StartScreenSaver is of use.
 */
#include "tests/platform/PrivateSessionBus.h"

#include "tests/support/QtTestApp.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/prctl.h>

namespace testing_support {
namespace {

// Anyone may own any name and call anything; no service files, so no real
// desktop service can be started on this bus by accident.
constexpr const char* kConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

/// Reads the process's output until it holds `marker`; what was read.
QByteArray ReadUntil(QProcess& process, const QByteArray& marker) {
    // One deadline covers all the waits, so output that trickles in cannot stretch them. The loop
    // also ends early when the process exits, so the result may lack the marker.
    QByteArray out;
    QDeadlineTimer deadline(10000);
    while (!out.contains(marker) && !deadline.hasExpired() &&
           process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        out += process.readAllStandardOutput();
    return out;
}

/// A process that ends with the test process, however that ends: a failed
/// assertion, an abort or a crash skips every destructor, and a bus or service
/// left running would outlive the whole test run.
std::unique_ptr<QProcess> TiedProcess() {
    auto process = std::make_unique<QProcess>();
    // Runs in the child before the program is executed, and the setting survives that step. The
    // kernel sends the signal when the thread that started the child ends.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    return process;
}

void Stop(std::unique_ptr<QProcess>& process) {
    if (!process)
        return;
    // Gives the process three seconds to end by itself before it is killed, because a process can
    // ignore terminate().
    process->terminate();
    if (!process->waitForFinished(3000)) {
        process->kill();
        process->waitForFinished(3000);
    }
    process.reset();
}

} // namespace

PrivateSessionBus::PrivateSessionBus() {
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/glimm-bus-XXXXXX"));
    // The folder has to outlive this local object; the destructor removes it by folder_.
    folder.setAutoRemove(false);
    if (!folder.isValid())
        return;
    folder_ = folder.path();
    const QString config = folder_ + QStringLiteral("/bus.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QString::fromLatin1(kConfig).arg(folder_).toUtf8());
    file.close();

    daemon_ = TiedProcess();
    daemon_->start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!daemon_->waitForStarted(5000))
        return;
    address_ = QString::fromUtf8(ReadUntil(*daemon_, "\n")).trimmed();
    log_ = folder_ + QStringLiteral("/screensaver.log");
}

PrivateSessionBus::~PrivateSessionBus() {
    // The client stops before its bus, and the folder goes last because the socket and the log lie
    // in it.
    Stop(service_);
    Stop(daemon_);
    if (!folder_.isEmpty())
        QDir(folder_).removeRecursively();
}

void PrivateSessionBus::UseAsSessionBus() const {
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
}

bool PrivateSessionBus::StartScreenSaver() {
    StopScreenSaver();
    // The service appends, so lines of an earlier run would count towards WaitForCalls.
    QFile::remove(log_);
    service_ = TiedProcess();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    service_->setProcessEnvironment(env);
    service_->start(QStringLiteral(GLIMM_BIN_DIR "/fake-screensaver"), {log_});
    if (!service_->waitForStarted(5000))
        return false;
    return ReadUntil(*service_, "ready").contains("ready");
}

void PrivateSessionBus::StopScreenSaver() {
    Stop(service_);
}

std::vector<std::string> PrivateSessionBus::ScreenSaverCalls() const {
    std::vector<std::string> lines;
    QFile file(log_);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // The newline after the last entry leaves an empty piece: a log of two lines splits into
        // three.
        if (!line.isEmpty())
            lines.push_back(line.toStdString());
    }
    return lines;
}

bool PrivateSessionBus::WaitForCalls(std::size_t count, int timeoutMs) const {
    return WaitUntil([&] { return ScreenSaverCalls().size() >= count; }, timeoutMs);
}

} // namespace testing_support
