#pragma once
// Toolbar icons: the desktop's icon theme where it has one, our own drawn
// icons otherwise, so the toolbar is complete on a machine without a theme.

#include <QIcon>

namespace authoring {

QIcon ToolbarIcon(int commandId);
/// Our own icon for a command, drawn at `size` pixels.
QIcon DrawnToolbarIcon(int commandId, int size = 24);

} // namespace authoring
