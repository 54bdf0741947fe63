#pragma once
// The words the authoring program uses for the transition settings: the
// "Transitions" page's choices and the line the show summary gives them.

#include "show/CShowParam.h"

#include <span>
#include <string>

namespace authoring {

/// The TRANSITION choices in the order of their values, 0 to 12.
std::span<const char* const> TransitionChoices();
/// The MOTION choices, 0 to 2.
std::span<const char* const> MotionChoices();

/// The summary's line for a show's transitions and motion, as the player
/// takes them ("Transition: Cross-fade, 1000 ms; Pan and zoom in"); empty for
/// a show that cuts and holds still, as every show made on Windows does.
std::string TransitionSummary(const show::CShowParam& settings);

} // namespace authoring
