#pragma once
// Keeps the desktop from blanking or locking the screen while a show runs.
// The desktop's org.freedesktop.ScreenSaver service on the session bus is
// asked first; where none answers, the X server's screen-saver extension is
// suspended instead. Without either nothing happens, quietly. A program that
// dies loses its hold with its bus or X connection, so nothing stays blocked.

#include <QDBusConnection>
#include <QDBusPendingReply>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace platform {

class X11ScreenSaverSuspend;

class ScreenSaverInhibitor : public QObject {
    Q_OBJECT

public:
    /// Asks on the session bus.
    ScreenSaverInhibitor(QString application, QString reason, QObject* parent = nullptr);
    /// Asks on `bus` (tests give a private one).
    ScreenSaverInhibitor(QDBusConnection bus, QString application, QString reason,
                         QObject* parent = nullptr);
    ~ScreenSaverInhibitor() override;

    /// Asks for the screen to stay on; repeated calls ask once.
    void Hold();
    /// Gives the screen back; an answer still on its way is released when it comes.
    void Release();
    /// Hold() was called and Release() not since.
    bool Wanted() const { return wanted_; }
    /// The screen is held by the bus service or the X server right now.
    bool Active() const { return cookie_.has_value() || x11Suspended_; }

signals:
    /// Active() changed.
    void activeChanged(bool active);

private:
    void OnInhibitReply(const QDBusPendingReply<quint32>& reply);
    void UseX11Fallback();
    void SendUnInhibit(quint32 cookie);

    QDBusConnection bus_;
    QString application_;
    QString reason_;
    bool wanted_ = false;
    /// The Inhibit call while its answer is on the way.
    std::optional<QDBusPendingReply<quint32>> inhibitCall_;
    QObject* inhibitWatcher_ = nullptr;
    std::optional<quint32> cookie_;
    /// UnInhibit calls not yet answered.
    QList<QDBusPendingCall> releases_;
    bool x11Suspended_ = false;
    std::unique_ptr<X11ScreenSaverSuspend> x11_;
};

} // namespace platform
