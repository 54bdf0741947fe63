#pragma once
// How the player's document builds its settings record for a new source, and
// the caption its frame shows.

#include "show/CShowParam.h"
#include "viewer/core/ViewerState.h"

#include <optional>
#include <string>

namespace viewer {

/// Window title of the player and the name of a document without a file.
inline constexpr const char* kWindowTitle = "Glimmora";
inline constexpr const char* kNewDocumentName = "Glim";

/// Resets `record` and fills it for a picture or folder source. Returns the
/// new document title, or nothing when the record stays at its defaults.
std::optional<std::string> BuildNewRecord(show::CShowParam& record, SourceMode mode,
                                          const std::string& currentPath, bool exitAfterShow);

/// "Glimmora - <document title>"; the window title alone when there is no document title.
std::string FrameCaption(const std::string& windowTitle, const std::string& documentTitle);

} // namespace viewer
