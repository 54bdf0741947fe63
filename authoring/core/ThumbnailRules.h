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
/// The same for a box of `box` pixels (88 times the screen's pixel ratio).
ThumbnailSize ThumbnailSizeFor(int width, int height, int box);
/// The box in device pixels for a screen of pixel ratio `ratio`.
int ThumbnailBoxFor(double ratio);

/// The note under a grid that shows only the first of many pictures, e.g.
/// "200 of 1,234 pictures shown"; empty when every picture is shown.
std::string CutNote(int shown, int total);
/// Thousands separated by commas: 1234 -> "1,234".
std::string GroupedNumber(long long value);

/// Videos get the built-in video picture instead of a thumbnail.
bool IsVideoPath(std::string_view path);

/// Protected pictures (XGP, XGS) by their name: never read any other way than
/// through their protection, never written to a shared cache.
bool IsProtectedPicturePath(std::string_view path);

/// True when a source needs the password of protected pictures.
bool NeedsThumbnailPassword(const std::vector<std::string>& sources);
/// The folder of the first source that needs the password, the key under
/// which the answer is kept for the session; empty when none needs it.
std::string PasswordFolderOf(const std::vector<std::string>& sources);

/// The name shown under a thumbnail: the text after the last separator.
std::string ThumbnailName(std::string_view path);

/// What of a name is shown under a cell: its first `keepFront` characters,
/// "…" when `elided`, then its last `keepBack` characters.
struct NamePlacement {
    int keepFront = 0;
    int keepBack = 0;
    bool elided = false;
    bool centred = true; ///< centred over the box; else from 1 pixel into the cell
    friend bool operator==(const NamePlacement&, const NamePlacement&) = default;
};

/// How a name of `length` characters fits under a cell: whole when it fits
/// the box, else cut in the middle of the part before `extensionStart` (the
/// last dot, -1 for none) so that its start, its end and the extension stay
/// readable; the extension goes too only when it alone is wider than the box.
/// `widthOf` measures a placement as drawn, "…" included.
NamePlacement PlaceName(int length, int extensionStart,
                        const std::function<int(const NamePlacement&)>& widthOf);

/// A summary line: the picture part, before the first ";".
std::string_view PicturePartOf(std::string_view line);

} // namespace authoring
