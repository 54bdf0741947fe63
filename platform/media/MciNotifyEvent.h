#pragma once
// The notification a command with "notify" posts to its notify object when it
// finishes, is interrupted, replaced by another, or fails.

#include <QEvent>
#include <QString>

namespace platform {

class MciNotifyEvent final : public QEvent {
public:
    enum Flag : int { Successful = 1, Superseded = 2, Aborted = 4, Failure = 8 };

    MciNotifyEvent(Flag flag, QString device);
    static QEvent::Type EventType();

    Flag flag() const { return flag_; }
    const QString& device() const { return device_; }

private:
    Flag flag_;
    QString device_;
};

} // namespace platform
