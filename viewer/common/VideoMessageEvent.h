#pragma once
// The message a video window sends its parent when a movie has played to its
// end. It is posted, not sent: the parent usually destroys the video window in
// answer, which must not happen inside the window's own event handler.

#include <QEvent>

namespace common {

class VideoMessageEvent final : public QEvent {
public:
    explicit VideoMessageEvent(int message);
    static QEvent::Type EventType();
    int message() const { return message_; }

private:
    int message_;
};

} // namespace common
