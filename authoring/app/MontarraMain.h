#pragma once
// The whole authoring program for a given show runner: main() passes the real
// show window, end-to-end tests may pass one that records what would be played.

#include "authoring/shared/AuthoringServices.h"

namespace authoring {

int RunMontarra(int argc, char** argv, ShowTester runShow);

} // namespace authoring
