/*
 * Fills a settings record for a picture or folder source and composes the frame's caption.
 */
#include "viewer/core/DocumentRules.h"

#include "kit/core/ShowPath.h"

namespace viewer {

std::optional<std::string> BuildNewRecord(show::CShowParam& record, SourceMode mode,
                                          const std::string& currentPath, bool exitAfterShow) {
    // Resetting first keeps the previous document's values from carrying over.
    record.SetDefaults();
    if (mode != SourceMode::Folder && mode != SourceMode::Picture) {
        // Callers read `loaded` to tell this default record from one with a source.
        record.loaded = false;
        return std::nullopt;
    }
    record.imageInfo = currentPath;
    record.imageInfoType = mode == SourceMode::Folder ? 1 : 0;
    record.autoExit = exitAfterShow ? 1 : 0;
    record.loaded = true;
    // A folder source keeps the timer that SetDefaults gave it.
    if (mode == SourceMode::Picture)
        record.timer = 60;
    return kit::FileNameOf(currentPath);
}

std::string FrameCaption(const std::string& windowTitle, const std::string& documentTitle) {
    if (documentTitle.empty())
        return windowTitle;
    return windowTitle + " - " + documentTitle;
}

} // namespace viewer
