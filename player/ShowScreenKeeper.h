#pragma once
// Keeps the screen from blanking while the show on it runs by itself (its
// timer set or a video playing) and gives it back when it stops doing so.
// The show window tells it whenever that may have changed; it looks once the
// current event is done, so a step that kills and sets the timer again costs
// no release and new hold.

#include <QObject>

namespace platform {
class ScreenSaverInhibitor;
}

namespace player {

class ShowEngine;

class ShowScreenKeeper : public QObject {
public:
    ShowScreenKeeper(const ShowEngine& engine, QObject* parent);

    /// The timer or a video changed: look again after the current event.
    void Schedule();
    /// The show is over: the screen goes back now, and later looks do nothing.
    void Finish();

private:
    void Look();

    const ShowEngine& engine_;
    platform::ScreenSaverInhibitor* inhibitor_;
    bool posted_ = false;
    bool finished_ = false;
};

} // namespace player
