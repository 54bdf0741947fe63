#include "player/ShowScreenKeeper.h"

#include "platform/screensaver/ScreenSaverInhibitor.h"
#include "player/core/ShowEngine.h"

namespace player {

ShowScreenKeeper::ShowScreenKeeper(const ShowEngine& engine, QObject* parent)
    : QObject(parent), engine_(engine) {
    const bool player = engine_.Program().program == kit::Program::Glimmora;
    inhibitor_ =
        new platform::ScreenSaverInhibitor(QString::fromLatin1(player ? "Glimmora" : "Montarra"),
                                           QStringLiteral("Playing a picture show"), this);
}

void ShowScreenKeeper::Schedule() {
    if (posted_ || finished_)
        return;
    posted_ = true;
    QMetaObject::invokeMethod(this, &ShowScreenKeeper::Look, Qt::QueuedConnection);
}

void ShowScreenKeeper::Finish() {
    finished_ = true;
    inhibitor_->Release();
}

void ShowScreenKeeper::Look() {
    posted_ = false;
    if (finished_)
        return;
    if (engine_.RunsByItself())
        inhibitor_->Hold();
    else
        inhibitor_->Release();
}

} // namespace player
