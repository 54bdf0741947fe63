#include "authoring/core/ThumbnailRules.h"

#include "authoring/core/ThumbnailGrid.h"
#include "kit/core/Ascii.h"
#include "picture/core/CScrambler.h"
#include "show/PictureTest.h"

#include <algorithm>
#include <cstdint>

namespace authoring {

ThumbnailSize ThumbnailSizeFor(int width, int height) {
    return ThumbnailSizeFor(width, height, ThumbnailGrid::kBox);
}

int ThumbnailBoxFor(double ratio) {
    // Ratios below 1 or absurd ones from a broken screen keep the plain box.
    if (!(ratio > 1.0) || ratio > 8.0)
        return ThumbnailGrid::kBox;
    return static_cast<int>(ThumbnailGrid::kBox * ratio + 0.5);
}

std::string GroupedNumber(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

std::string CutNote(int shown, int total) {
    if (total <= shown || total <= ThumbnailGrid::kMaxThumbnails)
        return {};
    return GroupedNumber(shown) + " of " + GroupedNumber(total) + " pictures shown";
}

ThumbnailSize ThumbnailSizeFor(int width, int height, int boxPixels) {
    if (width <= 0 || height <= 0 || boxPixels <= 0)
        return {};
    const std::int64_t box = boxPixels;
    // Whole-number arithmetic: 300 x 600 must give exactly 44 x 88.
    const std::int64_t longSide = height > width ? height : width;
    if (longSide <= box)
        return {width, height};
    const auto w = static_cast<int>(std::int64_t{width} * box / longSide);
    const auto h = static_cast<int>(std::int64_t{height} * box / longSide);
    return {std::max(1, w), std::max(1, h)};
}

bool IsVideoPath(std::string_view path) {
    // The player's own test: a thumbnail never shows a clip as a picture, nor
    // an ".avif" photo as a clip.
    return show::PictureTest::IsVideo(path);
}

bool IsProtectedPicturePath(std::string_view path) {
    // The same test the picture loader makes, so no name slips between them.
    return picture::IsProtectedExtension(picture::UpperExtension(path));
}

namespace {

bool NeedsPassword(const std::string& path) {
    const auto at = kit::AsciiUpper(path).find(".XGP");
    return at != std::string::npos && at > 0;
}

} // namespace

bool NeedsThumbnailPassword(const std::vector<std::string>& sources) {
    return std::any_of(sources.begin(), sources.end(), NeedsPassword);
}

std::string PasswordFolderOf(const std::vector<std::string>& sources) {
    const auto found = std::find_if(sources.begin(), sources.end(), NeedsPassword);
    if (found == sources.end())
        return {};
    const auto slash = found->find_last_of('/');
    // A bare name lives in the current folder: "." keeps the key non-empty.
    return slash == std::string::npos ? std::string(".") : found->substr(0, slash + 1);
}

std::string ThumbnailName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

NamePlacement PlaceName(int length, int extensionStart,
                        const std::function<int(const NamePlacement&)>& widthOf) {
    constexpr int kCentredMax = ThumbnailGrid::kBox - 1;
    const auto placed = [&](NamePlacement place) {
        place.centred = widthOf(place) <= kCentredMax;
        return place;
    };
    // A name exactly 88 pixels wide fits the box whole.
    const NamePlacement whole{length, 0, false, true};
    if (widthOf(whole) <= ThumbnailGrid::kBox)
        return placed(whole);
    // Names of one camera differ at their end ("IMG_4711"), names of one
    // trip at their start: both ends stay, the middle goes.
    const int extension = extensionStart > 0 ? length - extensionStart : 0;
    for (const int kept : {extension, 0}) {
        for (int stem = length - kept - 1; stem >= 0; --stem) {
            const NamePlacement cut{(stem + 1) / 2, stem / 2 + kept, true, true};
            if (widthOf(cut) <= ThumbnailGrid::kBox)
                return placed(cut);
        }
    }
    return placed({0, 0, true, true});
}

std::string_view PicturePartOf(std::string_view line) {
    return line.substr(0, line.find(';'));
}

} // namespace authoring
