#pragma once
// The two Scrambler commands: the dialog, the folder run with its progress,
// and the count.

#include "authoring/shared/AuthoringServices.h"

class QWidget;

namespace kit {
class Profile;
}

namespace authoring {

/// Mode 0 scrambles, 1 unscrambles.
void RunScrambleCommand(int mode, QWidget* parent, kit::Profile& profile,
                        AuthoringServices& services);

} // namespace authoring
