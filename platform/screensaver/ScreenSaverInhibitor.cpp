/*
 * Holds the screen by one of two ways: a cookie from the bus service or, when the bus is not
 * connected or the call fails, a suspended X11 screen saver. At most one of them is in force,
 * because Hold asks only while neither is active and no call is pending. The bus answers later, so
 * wanted_ records what the caller wants now, and OnInhibitReply checks it before keeping the
 * cookie.
 */
#include "platform/screensaver/ScreenSaverInhibitor.h"

#include "platform/screensaver/X11ScreenSaverSuspend.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// A service that does not answer within this time counts as absent; closing
// a show never waits longer for one.
constexpr int kCallTimeoutMs = 1000;

QDBusMessage Call(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

} // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(QString application, QString reason, QObject* parent)
    : ScreenSaverInhibitor(QDBusConnection::sessionBus(), std::move(application), std::move(reason),
                           parent) {}

ScreenSaverInhibitor::ScreenSaverInhibitor(QDBusConnection bus, QString application, QString reason,
                                           QObject* parent)
    : QObject(parent), bus_(std::move(bus)), application_(std::move(application)),
      reason_(std::move(reason)) {}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    // The program may end right after the show: an answer still on its way
    // is awaited so its hold can be given back, and the give-backs are
    // awaited so they leave before the bus connection closes.
    delete inhibitWatcher_;
    // With the watcher deleted, OnInhibitReply can no longer run for this answer, so its cookie is
    // given back here, and only once.
    if (inhibitCall_) {
        inhibitCall_->waitForFinished();
        if (!inhibitCall_->isError())
            SendUnInhibit(inhibitCall_->value());
    }
    Release();
    for (QDBusPendingCall& call : releases_)
        call.waitForFinished();
}

void ScreenSaverInhibitor::Hold() {
    if (wanted_)
        return;
    wanted_ = true;
    // After Hold, Release and Hold in quick succession the first call may still be pending; its
    // answer then serves the second Hold, and no second cookie is taken.
    if (Active() || inhibitCall_)
        return;
    if (!bus_.isConnected()) {
        UseX11Fallback();
        return;
    }
    QDBusMessage call = Call(QStringLiteral("Inhibit"));
    call << application_ << reason_;
    inhibitCall_ = bus_.asyncCall(call, kCallTimeoutMs);
    auto* watcher = new QDBusPendingCallWatcher(*inhibitCall_, this);
    inhibitWatcher_ = watcher;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        inhibitWatcher_ = nullptr;
        // Copied before the reset, which destroys the stored reply. The watcher is emitting this
        // signal, hence deleteLater and not delete.
        const QDBusPendingReply<quint32> reply = *inhibitCall_;
        inhibitCall_.reset();
        OnInhibitReply(reply);
    });
}

void ScreenSaverInhibitor::OnInhibitReply(const QDBusPendingReply<quint32>& reply) {
    if (reply.isError()) {
        if (wanted_)
            UseX11Fallback();
        return;
    }
    // Released while the call was under way: the service has granted a hold nobody wants, so it
    // goes straight back and no signal is sent.
    if (!wanted_) {
        SendUnInhibit(reply.value());
        return;
    }
    cookie_ = reply.value();
    emit activeChanged(true);
}

void ScreenSaverInhibitor::UseX11Fallback() {
    // The connection is kept after a release and used again by the next fallback.
    if (!x11_)
        x11_ = X11ScreenSaverSuspend::Open();
    if (!x11_)
        return;
    x11_->Suspend(true);
    x11Suspended_ = true;
    emit activeChanged(true);
}

void ScreenSaverInhibitor::Release() {
    if (!wanted_)
        return;
    wanted_ = false;
    // Read before the holds are cleared. It is false while an answer is pending, so a release then
    // emits nothing.
    const bool wasActive = Active();
    if (cookie_) {
        SendUnInhibit(*cookie_);
        cookie_.reset();
    }
    if (x11Suspended_) {
        x11_->Suspend(false);
        x11Suspended_ = false;
    }
    if (wasActive)
        emit activeChanged(false);
}

void ScreenSaverInhibitor::SendUnInhibit(quint32 cookie) {
    QDBusMessage call = Call(QStringLiteral("UnInhibit"));
    call << cookie;
    // Answered calls are dropped here so the list does not grow with each hold; the destructor
    // waits for the rest.
    releases_.removeIf([](const QDBusPendingCall& done) { return done.isFinished(); });
    releases_.append(bus_.asyncCall(call, kCallTimeoutMs));
}

} // namespace platform
