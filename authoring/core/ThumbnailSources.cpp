/*
 * Turns a folder name, an image list or a single picture setting into absolute picture paths. The
 * folder and list functions each fill a temporary play list and pass it through the same filter,
 * so entries that yield no picture path drop out. The single picture skips that filter.
 */
#include "authoring/core/ThumbnailSources.h"

#include "kit/core/ShowPath.h"
#include "show/PlayList.h"

namespace authoring {
namespace {

// The paths keep the order of the lines, repeats included. One string takes the result of each
// test, so it counts only when PicturePathOf returns true.
std::vector<std::string> PicturePaths(const show::PlayList& list) {
    std::vector<std::string> paths;
    paths.reserve(list.Entries().GetCount());
    std::string picture;
    for (const std::string& line : list.Entries().Lines())
        if (show::PlayList::PicturePathOf(line, picture))
            paths.push_back(kit::AbsoluteFromCurrent(picture));
    return paths;
}

} // namespace

std::vector<std::string> FolderThumbnailSources(const std::string& folder, bool withSubfolders) {
    if (folder.empty())
        return {};
    show::PlayList list;
    list.AddFolder(kit::ResolveOnDisk(kit::AbsoluteFromCurrent(folder)), {}, withSubfolders);
    return PicturePaths(list);
}

std::vector<std::string> ListThumbnailSources(const show::CShowParam& settings,
                                              const kit::ShowPlace& place) {
    if (settings.imageInfo.empty())
        return {};
    show::PlayList list;
    list.SetShowPlace(place);
    list.LoadListFile(place.Resolve(settings.imageInfo));
    return PicturePaths(list);
}

std::vector<std::string> PictureThumbnailSources(const show::CShowParam& settings,
                                                 const kit::ShowPlace& place) {
    if (settings.imageInfo.empty())
        return {};
    return {kit::AbsoluteFromCurrent(place.Resolve(settings.imageInfo))};
}

} // namespace authoring
