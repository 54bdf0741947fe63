#pragma once
// The show as the web page reads it: settings and entries as JSON, with
// every text turned into UTF-8 and every media path relative to the folder.

#include "publish/web/WebSkin.h"
#include "show/CShowParam.h"

#include <string>
#include <vector>

namespace publish {

/// One entry of the published show; paths are relative to the web folder.
struct WebEntry {
    std::string name;    ///< the file name shown in the name strip and info panel
    std::string picture; ///< media path, empty for a video
    std::string video;   ///< media path of a video
    std::string info;    ///< info text, line breaks as LF
    std::string sound;   ///< media path, empty for none
    char soundClass = 'A';
    /// The picture's own size when the page's copy is smaller (0: the copy's);
    /// the page places it by this size, as the player does.
    int width = 0;
    int height = 0;
};

struct WebShow {
    std::vector<WebEntry> entries;
    std::string endPicture; ///< media path, empty for none
    std::string bgsFile;    ///< media path, empty for none
    WebSkin skin;
};

/// The JSON object of the show (show.json).
std::string WebShowJson(const show::CShowParam& settings, const WebShow& web);
/// The same object as the script the page loads (show-data.js): pages opened
/// from disk may not fetch files, but they may load scripts.
std::string WebShowScript(const std::string& json);

} // namespace publish
