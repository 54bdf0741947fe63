/*
 * Reduces reports of a changed show to one queued look, which asks the engine whether to hold or
 * release the screen saver. Schedule and WindowPainted both lead to PostLook, and Finish ends the
 * cycle for good.
 */
#include "player/ShowScreenKeeper.h"

#include "platform/screensaver/ScreenSaverInhibitor.h"
#include "player/core/ShowEngine.h"

namespace player {

ShowScreenKeeper::ShowScreenKeeper(const ShowEngine& engine, QObject* parent)
    : QObject(parent), engine_(engine) {}

void ShowScreenKeeper::Schedule() {
    if (finished_)
        return;
    if (!painted_) {
        wanted_ = true;
        return;
    }
    PostLook();
}

void ShowScreenKeeper::WindowPainted() {
    if (painted_)
        return;
    painted_ = true;
    if (wanted_ && !finished_)
        PostLook();
}

void ShowScreenKeeper::PostLook() {
    // Killing and setting the timer in one step calls Schedule twice but queues one look.
    if (posted_)
        return;
    posted_ = true;
    QMetaObject::invokeMethod(this, &ShowScreenKeeper::Look, Qt::QueuedConnection);
}

void ShowScreenKeeper::Finish() {
    finished_ = true;
    if (inhibitor_)
        inhibitor_->Release();
}

void ShowScreenKeeper::Look() {
    // Cleared first, so a later change can queue another look.
    posted_ = false;
    if (finished_)
        return;
    const bool runs = engine_.RunsByItself();
    if (!inhibitor_) {
        // Nothing was held yet, so there is nothing to give back either.
        if (!runs)
            return;
        const bool player = engine_.Program().program == kit::Program::Glimmora;
        // Created once and kept for later holds; as a child it is deleted with the keeper.
        inhibitor_ = new platform::ScreenSaverInhibitor(
            QString::fromLatin1(player ? "Glimmora" : "Montarra"),
            QStringLiteral("Playing a picture show"), this);
    }
    if (runs)
        inhibitor_->Hold();
    else
        inhibitor_->Release();
}

} // namespace player
