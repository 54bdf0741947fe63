#pragma once
// A window command posted to a window's own queue, handled after the current
// event as the show window's self-posted commands must be.

#include <QEvent>

namespace player {

class CommandEvent final : public QEvent {
public:
    explicit CommandEvent(int id) : QEvent(EventType()), id_(id) {}
    static QEvent::Type EventType();
    int id() const { return id_; }

private:
    int id_;
};

} // namespace player
