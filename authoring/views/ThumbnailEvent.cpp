/*
 * Registers one process-wide event type on first use and returns it thereafter.
 */
#include "authoring/views/ThumbnailEvent.h"

namespace authoring {

QEvent::Type ThumbnailEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace authoring
