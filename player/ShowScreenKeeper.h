#pragma once
// Keeps the screen from blanking while the show on it runs by itself (its
// timer set or a video playing) and gives it back when it stops doing so.
// The show window tells it whenever that may have changed; it looks once the
// current event is done, so a step that kills and sets the timer again costs
// no release and new hold. It looks only after the window's first paint and
// reaches the desktop's service only when it first has to hold: connecting to
// the session bus is not what a show's first picture should wait for, and a
// show that never runs by itself never connects.

#include <QObject>

namespace platform {
class ScreenSaverInhibitor;
}

namespace player {

class ShowEngine;

class ShowScreenKeeper : public QObject {
public:
    ShowScreenKeeper(const ShowEngine& engine, QObject* parent);

    /// The timer or a video changed: look again after the current event, or
    /// after the first paint when the window has not painted yet.
    void Schedule();
    /// The window's first paint is done.
    void WindowPainted();
    /// The show is over: the screen goes back now, and later looks do nothing.
    void Finish();

private:
    void Look();
    void PostLook();

    const ShowEngine& engine_;
    platform::ScreenSaverInhibitor* inhibitor_ = nullptr;
    bool painted_ = false;
    bool wanted_ = false;
    bool posted_ = false;
    bool finished_ = false;
};

} // namespace player
