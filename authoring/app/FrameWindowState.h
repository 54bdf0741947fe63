#pragma once
// The main window's place, size, maximised state, pane split and toolbar
// position, kept in the profile between runs.

class QMainWindow;
class QSplitter;

namespace kit {
class Profile;
}

namespace authoring {

/// Before the first show: the stored place moved onto a monitor there is now
/// (centred at the default size on the first run), maximised when it was
/// closed maximised, the pane split and the toolbar where they were.
void RestoreFrameState(QMainWindow& frame, QSplitter& splitter, kit::Profile& profile);
/// When the window closes: WNX, WNY, WNW, WNH from the window's normal
/// geometry (a maximised window keeps its place for when it is restored, and
/// Wayland, which hides the frame's position, still gets a size), the
/// maximised flag, the pane split and the toolbar.
void SaveFrameState(const QMainWindow& frame, const QSplitter& splitter, kit::Profile& profile);

} // namespace authoring
