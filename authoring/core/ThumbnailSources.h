#pragma once
// Which pictures the thumbnail commands make thumbnails of.

#include "kit/core/ShowPlace.h"
#include "show/CShowParam.h"

#include <string>
#include <vector>

namespace authoring {

/// Full paths of the pictures of `folder` (with subfolders when `recursiv`
/// asks), as a folder show would play them; empty for an empty folder name.
std::vector<std::string> FolderThumbnailSources(const std::string& folder, bool withSubfolders);

/// Full paths of the pictures of the show's image list, found from the
/// show's folder `place`.
std::vector<std::string> ListThumbnailSources(const show::CShowParam& settings,
                                              const kit::ShowPlace& place);

/// The show's single picture, found from the show's folder `place`.
std::vector<std::string> PictureThumbnailSources(const show::CShowParam& settings,
                                                 const kit::ShowPlace& place);

} // namespace authoring
