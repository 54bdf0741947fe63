/*
 * Supplies the words for the transition and motion settings, as two lists of choices and as a
 * summary line put together from the same lists.
 */
#include "authoring/core/TransitionNames.h"

#include "show/Transition.h"

namespace authoring {
namespace {

// The position is the setting's value, so new entries go at the end.
constexpr const char* kTransitions[] = {
    "Cut (none)",
    "Cross-fade",
    "Fade through the background colour",
    "Wipe from the left",
    "Wipe from the right",
    "Wipe from the top",
    "Wipe from the bottom",
    "Push from the left",
    "Push from the right",
    "Push from the top",
    "Push from the bottom",
    "Zoom into the next picture",
    "A different one for each picture",
};

constexpr const char* kMotions[] = {"None", "Pan and zoom in", "Pan and zoom out"};

} // namespace

std::span<const char* const> TransitionChoices() {
    return kTransitions;
}

std::span<const char* const> MotionChoices() {
    return kMotions;
}

std::string TransitionSummary(const show::CShowParam& settings) {
    const int ms = show::TransitionMs(settings);
    // Any motion value other than 1 or 2 counts as holding still.
    const bool moves = settings.motion == 1 || settings.motion == 2;
    if (ms == 0 && !moves)
        return {};
    std::string line = "Transition: ";
    // A duration of 0 reads as a cut whatever transition is set.
    line += ms == 0 ? kTransitions[0]
                    : kTransitions[settings.transition] + (", " + std::to_string(ms) + " ms");
    if (moves)
        line += std::string("; ") + kMotions[settings.motion];
    return line;
}

} // namespace authoring
