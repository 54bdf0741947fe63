#pragma once
// What the wizard accepts as a CD project folder: an absolute folder that is
// not the root, created on the spot when it does not exist yet.

#include <string>

namespace authoring {

struct ProjectFolderResult {
    bool accepted = false;
    std::string folder;      ///< the accepted folder, without a trailing separator
    int messageId = 0;       ///< string to show, 0 for none
    std::string detail;      ///< why the folder could not be made, when it could not
    bool clearField = false; ///< the field is emptied
};

/// Checks the text of the Project Folder field and creates every missing level.
ProjectFolderResult CheckProjectFolder(const std::string& text);

} // namespace authoring
