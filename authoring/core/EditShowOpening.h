#pragma once
// What Edit Show does before its sheet opens: a show is edited through its
// image list, so a picture or folder show is first turned into one.

#include "kit/core/Messages.h"
#include "show/CShowParam.h"

#include <optional>
#include <string>

namespace authoring {

/// The name of the list a picture or folder show is turned into.
inline constexpr const char* kConvertedListName = "Showlist.txt";

/// The folder the show's relative names start from: the record's show
/// folder, or for a show without one the folder its pictures come from.
std::string ShowFolderOf(const show::CShowParam& settings);

/// IMAGEINFO as a full native path found on disk (the record holds it
/// relative once it was written).
std::string SourcePathOf(const show::CShowParam& settings);

/// True when the show's own image list can be edited as it is: a loaded
/// list show whose ".txt" list exists and may be written.
bool CanEditListDirectly(const show::CShowParam& settings);

/// The list the sheet is to edit, relative to the show folder when it lies
/// there, else its full path.
std::string ListPathForSheet(const show::CShowParam& settings);

struct EditShowPreparation {
    std::string listPath;         ///< for the sheet (see ListPathForSheet)
    std::string showFolder;       ///< what a relative `listPath` starts from
    bool converted = false;       ///< the record now names "Showlist.txt"
    bool settingsWritten = false; ///< ... and its settings file was rewritten
};

/// Checks the show and, after asking (string 101), turns a picture or folder
/// show into "Showlist.txt" in its folder: written at once, the record
/// switched to it and its settings file rewritten when it has one. Nothing
/// when the user declines or the list could not be written (`error` then
/// says why, empty when the user declined the overwrite question).
std::optional<EditShowPreparation>
PrepareEditShow(show::CShowParam& settings, kit::Messages& messages, std::string* error = nullptr);

} // namespace authoring
