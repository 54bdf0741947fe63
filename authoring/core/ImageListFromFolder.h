#pragma once
// Making an image list from the pictures of a folder: what the list builder
// and the Edit Show conversion share.

#include "kit/core/Messages.h"

#include <string>
#include <vector>

namespace authoring {

/// The list file name the builder proposes in a folder.
inline constexpr const char* kProposedListName = "showlist.txt";

/// The pictures of `folder` as full paths, in the order a folder show has
/// them; empty for a folder that does not exist or holds none.
std::vector<std::string> ScanFolderPictures(const std::string& folder, bool withSubfolders);

/// Writes `pictures` (full native paths) as an image list at `listPath`, each
/// made relative to the list's folder and empty ones dropped. A file already
/// there is replaced only after the overwrite question (unless `ask` is false:
/// the caller asked its own) and kept as ".bak". A link there is named in the
/// question and Yes replaces the link itself, never what it points to;
/// without `ask` a link is refused. False when nothing was written.
bool SaveImageList(const std::vector<std::string>& pictures, const std::string& listPath,
                   kit::Messages& messages, std::string* error = nullptr, bool ask = true);

} // namespace authoring
