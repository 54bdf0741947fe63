/*
 * Decides from the guard's answer whether protected pictures may be opened and which message, if
 * any, explains a refusal.
 */
#include "player/core/GuardDecision.h"

namespace player {

GuardDecision DecideGuard(bool opt1, bool protectedPictures, GuardStatus status,
                          const std::string& missingLibraryText) {
    if (!protectedPictures)
        return {};
    // Without OPT1 the guard was not asked for, so its status must not lock anything.
    if (!opt1 || status == GuardStatus::Hooked)
        return {{}, true};
    switch (status) {
    case GuardStatus::LibraryMissing:
        return {missingLibraryText, false};
    case GuardStatus::WaylandSession:
        return {kGuardWaylandText, false};
    case GuardStatus::HookFailed:
    case GuardStatus::Hooked:
        break;
    }
    return {kGuardHookFailedText, false};
}

} // namespace player
