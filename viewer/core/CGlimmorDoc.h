#pragma once
// The player's one document: the settings record of the current show, built
// anew for a picture or folder, or read from a show file.

#include "kit/core/Messages.h"
#include "show/CShowParam.h"
#include "viewer/core/ViewerState.h"

#include <string>

namespace viewer {

class CGlimmorDoc {
public:
    show::CShowParam record;
    bool modified = false;
    /// Shown in the frame's caption.
    std::string title;
    /// The file the document was read from; empty for a built document.
    std::string pathName;

    bool IsModified() const { return modified; }
    void SetModifiedFlag(bool on) { modified = on; }

    /// A new document for the state's source mode (picture, folder or defaults).
    bool OnNewDocument(const ViewerState& state);
    /// Reads a show file; the state's show folder becomes the file's folder.
    /// False (document unchanged) when the file cannot be read.
    bool OnOpenDocument(const std::string& path, ViewerState& state, kit::Messages& messages);
    /// Writes the record to `path`.
    bool OnSaveDocument(const std::string& path);
};

} // namespace viewer
