/*
 * Sorts the settings' source text into one of three fields and fills a play list from it.
 * FirstEntryPath builds a temporary list through the same FillPlayList, then resolves its first
 * line to a path.
 */
#include "player/core/ShowSources.h"

#include "kit/core/Messages.h"

namespace player {

ShowSources ShowSources::Of(const show::CShowParam& settings) {
    ShowSources sources;
    // Any type other than 0 or 1 counts as an image list.
    if (settings.imageInfoType == 0)
        sources.single = settings.imageInfo;
    else if (settings.imageInfoType == 1)
        sources.folder = settings.imageInfo;
    else
        sources.list = settings.imageInfo;
    sources.withSubfolders = settings.recursiv != 0;
    return sources;
}

void FillPlayList(show::PlayList& list, const ShowSources& sources, const kit::ShowPlace& place) {
    list.SetShowPlace(place);
    // Each source is tried only while the list is still empty, so entries already present stay and
    // nothing is added twice.
    if (list.GetCount() == 0 && !sources.single.empty())
        list.AddFile(sources.single);
    if (list.GetCount() == 0 && !sources.folder.empty())
        list.AddFolder(place.Resolve(sources.folder), {}, sources.withSubfolders);
    if (list.GetCount() == 0 && !sources.list.empty())
        list.LoadListFile(place.Resolve(sources.list));
}

std::optional<std::string> FirstEntryPath(const ShowSources& sources,
                                          const std::string& showFolder) {
    kit::SilentMessages silent;
    show::PlayList list(&silent);
    const kit::ShowPlace place(showFolder);
    FillPlayList(list, sources, place);
    std::string line;
    std::string path;
    // An empty list, or a first line that yields no picture path, ends here.
    if (!list.GetLine(0, line) || !show::PlayList::PicturePathOf(line, path))
        return std::nullopt;
    return place.Resolve(path);
}

} // namespace player
