/*
 * Turns the image source named in the settings into play list entries. ShowSources::Of sorts the
 * setting by its type and FillPlayList loads it; FirstEntryPath runs the same filling on a
 * throwaway list and takes the path from its first line.
 */
#include "player/core/ShowSources.h"

#include "kit/core/Messages.h"
#include "kit/core/ShowPath.h"

namespace player {
namespace {

std::string FromBase(const std::string& baseFolder, const std::string& path) {
    // An absolute path ignores the base; only a relative one is joined to it.
    if (baseFolder.empty() || kit::IsAbsolutePath(path))
        return kit::ResolveOnDisk(path);
    return kit::ResolveOnDisk(kit::JoinPath(baseFolder, kit::ToNativePath(path)));
}

} // namespace

ShowSources ShowSources::Of(const show::CShowParam& settings) {
    ShowSources sources;
    // 0 means a single picture and 1 a folder; any other value is taken as an image list.
    if (settings.imageInfoType == 0)
        sources.single = settings.imageInfo;
    else if (settings.imageInfoType == 1)
        sources.folder = settings.imageInfo;
    else
        sources.list = settings.imageInfo;
    sources.withSubfolders = settings.recursiv != 0;
    return sources;
}

void FillPlayList(show::PlayList& list, const ShowSources& sources, const std::string& baseFolder) {
    if (list.GetCount() == 0 && !sources.single.empty())
        list.AddFile(sources.single);
    // Each source is tried only while the list is still empty, so a later one never appends to
    // entries already there.
    if (list.GetCount() == 0 && !sources.folder.empty())
        list.AddFolder(FromBase(baseFolder, sources.folder), {}, sources.withSubfolders);
    if (list.GetCount() == 0 && !sources.list.empty())
        list.LoadListFile(FromBase(baseFolder, sources.list));
}

std::optional<std::string> FirstEntryPath(const ShowSources& sources,
                                          const std::string& showFolder) {
    kit::SilentMessages silent;
    show::PlayList list(&silent);
    FillPlayList(list, sources, showFolder);
    std::string line;
    std::string path;
    if (!list.GetLine(0, line) || !show::PlayList::PicturePathOf(line, path))
        return std::nullopt;
    return FromBase(showFolder, path);
}

} // namespace player
