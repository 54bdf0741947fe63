#pragma once
// What a thumbnail is made of: its size, the stand-in for videos, when the
// password is needed, and how its file name fits under it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace authoring {

struct ThumbnailSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ThumbnailSize&, const ThumbnailSize&) = default;
};

/// A `width` x `height` picture shrunk to fit 88 pixels on its long side,
/// never enlarged, truncated to whole pixels (at least 1).
ThumbnailSize ThumbnailSizeFor(int width, int height);

/// Videos get the built-in video picture instead of a thumbnail.
bool IsVideoPath(std::string_view path);

/// True when a source needs the password of protected pictures.
bool NeedsThumbnailPassword(const std::vector<std::string>& sources);

/// The name shown under a thumbnail: the text after the last separator.
std::string ThumbnailName(std::string_view path);

struct NamePlacement {
    int dropFront = 0;   ///< characters removed from the name's front
    bool centred = true; ///< centred over the box; else from 1 pixel into the cell
};

/// How a name of `length` characters fits under a cell. `widthWithout(n)`
/// measures the name without its first n characters.
NamePlacement PlaceName(int length, const std::function<int(int dropped)>& widthWithout);

/// A summary line: the picture part, before the first ";".
std::string_view PicturePartOf(std::string_view line);

} // namespace authoring
