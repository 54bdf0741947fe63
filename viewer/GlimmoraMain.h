#pragma once
// The whole player program for a given show runner: main() passes the real
// show window, end-to-end tests one that records what would be played.

#include "viewer/ViewerServices.h"

namespace viewer {

int RunGlimmora(int argc, char** argv, ShowRunner runShow);

} // namespace viewer
