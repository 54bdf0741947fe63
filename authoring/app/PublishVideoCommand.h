#pragma once
// File > "Publish as Video…": the show being edited rendered into an MP4 or
// WebM file, with a progress dialog that tells the frames done and the time
// left and can cancel.

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace kit {
class Messages;
}
namespace show {
class CShowParam;
}

namespace authoring {

/// Puts the command into `fileMenu` right after `after` (at the end when it is not there)
/// and returns it, so the frame greys it out with the other show commands.
/// `show` gives the document's settings when the window has a show to
/// publish, else null.
QAction* AddPublishVideoCommand(QMenu* fileMenu, QAction* after, QWidget* parent,
                                kit::Messages& messages,
                                std::function<const show::CShowParam*()> show);

/// Runs the command for `settings`: the choices, the file name, the render.
void RunPublishVideo(const show::CShowParam& settings, QWidget* parent, kit::Messages& messages);

} // namespace authoring
