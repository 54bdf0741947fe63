#pragma once
// Where a show's entries come from, and the one rule that fills a play list
// from it: used by the running show and by the start-up read-ahead of the
// first picture, so both agree on which picture comes first.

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

/// Fills `list` from the sources. Relative folder and list paths are found
/// from `baseFolder`, or from the current folder when it is empty.
void FillPlayList(show::PlayList& list, const ShowSources& sources,
                  const std::string& baseFolder = {});

/// The path on disk of the first entry the show would load, made absolute
/// against `showFolder` (an absolute folder); nothing for an empty list.
/// Reports nothing: a damaged list is the show's to report.
std::optional<std::string> FirstEntryPath(const ShowSources& sources,
                                          const std::string& showFolder);

} // namespace player
