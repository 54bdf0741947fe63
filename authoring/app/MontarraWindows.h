#pragma once
// The one place where the program's windows of every area are wired to the
// application: the settings sheet, the editing sheet, the list builder and
// the wizard.

#include "authoring/app/CMontarraApp.h"

namespace authoring {

/// Services that are windows themselves (the list builder).
void WireWindows(AuthoringServices& services);
/// The sheets and the wizard on `services`, which must outlive them.
AuthoringWindows MakeWindows(AuthoringServices& services);

} // namespace authoring
