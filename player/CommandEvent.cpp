/*
 * Registers one Qt event type on first use, then returns it.
 */
#include "player/CommandEvent.h"

namespace player {

QEvent::Type CommandEvent::EventType() {
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace player
