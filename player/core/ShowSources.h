#pragma once
// Where a show's entries come from, and the one rule that fills a play list
// from it: used by the running show and by the start-up read-ahead of the
// first picture, so both agree on which picture comes first.

#include "kit/core/ShowPlace.h"
#include "show/CShowParam.h"
#include "show/PlayList.h"

#include <optional>
#include <string>

namespace player {

/// One picture, a folder or an image list: the settings name exactly one.
struct ShowSources {
    std::string single;
    std::string folder;
    std::string list;
    bool withSubfolders = false;

    static ShowSources Of(const show::CShowParam& settings);
};

/// Fills `list` from the sources. Relative folder and list paths, and the
/// lists a list of lists names, are found from the show's folder.
void FillPlayList(show::PlayList& list, const ShowSources& sources, const kit::ShowPlace& place);

/// The path on disk of the first entry the show would load, found from
/// `showFolder` as the running show finds it; nothing for an empty list.
/// Reports nothing: a damaged list is the show's to report.
std::optional<std::string> FirstEntryPath(const ShowSources& sources,
                                          const std::string& showFolder);

} // namespace player
