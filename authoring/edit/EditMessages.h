#pragma once
// The messages the editing sheet and the list builder share.

#include <string>

namespace kit {
class Messages;
}

namespace authoring {

/// String 102: a file outside the image list's folder was chosen.
void ShowOutsideListFolder(kit::Messages& messages);
/// String 202 naming `path`: a list could not be read.
void ShowCannotOpen(kit::Messages& messages, const std::string& path);
/// String 230 naming `path`: a list could not be written.
void ShowCannotWrite(kit::Messages& messages, const std::string& path);

} // namespace authoring
