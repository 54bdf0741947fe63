/*
 * Fills the settings record from the viewer state or a show file and keeps title, path and
 * modified flag in step with it. Opening and saving update these only after the file operation
 * succeeded.
 */
#include "viewer/core/CGlimmorDoc.h"

#include "kit/core/ShowPath.h"
#include "viewer/core/DocumentRules.h"

namespace viewer {

bool CGlimmorDoc::OnNewDocument(const ViewerState& state) {
    modified = false;
    pathName.clear();
    title = kNewDocumentName;
    // Without a picture or folder source nothing is returned and the default name stays.
    if (auto built =
            BuildNewRecord(record, state.sourceMode, state.currentPath, state.exitAfterShow))
        title = *built;
    return true;
}

bool CGlimmorDoc::OnOpenDocument(const std::string& path, ViewerState& state,
                                 kit::Messages& messages) {
    const std::string full = kit::AbsoluteFromCurrent(path);
    if (!record.ReadFile(full, messages))
        return false;
    state.showFolder = kit::FolderOf(full);
    modified = false;
    pathName = full;
    title = kit::FileNameOf(full);
    return true;
}

bool CGlimmorDoc::OnSaveDocument(const std::string& path) {
    if (!record.WriteFile(path))
        return false;
    modified = false;
    pathName = kit::AbsoluteFromCurrent(path);
    title = kit::FileNameOf(pathName);
    return true;
}

} // namespace viewer
