// A stand-in for the desktop's screen-saver service: it answers Inhibit and
// UnInhibit on the session bus it is given and writes every call to a log
// file, one line each, so tests can see what a show asked for.
//   fake-screensaver LOGFILE     prints "ready" once the name is owned

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QObject>

#include <cstdio>

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    explicit FakeScreenSaver(const QString& logPath) : log_(logPath) {
        log_.open(QIODevice::WriteOnly | QIODevice::Append);
    }

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        const uint cookie = nextCookie_++;
        Write(QStringLiteral("Inhibit %1 \"%2\" -> %3").arg(application, reason).arg(cookie));
        return cookie;
    }
    void UnInhibit(uint cookie) { Write(QStringLiteral("UnInhibit %1").arg(cookie)); }

private:
    void Write(const QString& line) {
        log_.write((line + '\n').toUtf8());
        log_.flush();
    }

    QFile log_;
    uint nextCookie_ = 7;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fake-screensaver LOGFILE\n");
        return 2;
    }
    FakeScreenSaver service(QString::fromLocal8Bit(argv[1]));
    QDBusConnection bus = QDBusConnection::sessionBus();
    const auto exported = QDBusConnection::ExportAllSlots;
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &service, exported) ||
        !bus.registerObject(QStringLiteral("/ScreenSaver"), &service, exported) ||
        !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
        std::fprintf(stderr, "fake-screensaver: cannot serve on the session bus\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "FakeScreenSaver.moc"
