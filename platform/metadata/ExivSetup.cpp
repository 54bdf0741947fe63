#include "platform/metadata/ExivSetup.h"

#include <exiv2/exiv2.hpp>

namespace platform {

std::mutex& ExivMutex() {
    static std::mutex mutex;
    return mutex;
}

void PrepareExiv() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Damaged metadata is an ordinary case here, not a message for the user.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
        // Off by default in this version: without it a CR3's previews and a
        // HEIC's or AVIF's captions are not found.
        Exiv2::enableBMFF(true);
    });
}

} // namespace platform
