/*
 * Carries an int message in an event whose type is registered with Qt once, on first use.
 */
#include "viewer/common/VideoMessageEvent.h"

namespace common {

VideoMessageEvent::VideoMessageEvent(int message) : QEvent(EventType()), message_(message) {}

QEvent::Type VideoMessageEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace common
