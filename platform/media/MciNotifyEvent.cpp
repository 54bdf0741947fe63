/*
 * Builds the notification event, whose type number is registered with Qt once and then shared by
 * all instances.
 */
#include "platform/media/MciNotifyEvent.h"

namespace platform {

MciNotifyEvent::MciNotifyEvent(Flag flag, QString device)
    : QEvent(EventType()), flag_(flag), device_(std::move(device)) {}

QEvent::Type MciNotifyEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace platform
