#include "authoring/core/ThumbnailRules.h"

#include "authoring/core/ThumbnailGrid.h"
#include "kit/core/Ascii.h"

#include <algorithm>
#include <cstdint>

namespace authoring {

ThumbnailSize ThumbnailSizeFor(int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    const std::int64_t box = ThumbnailGrid::kBox;
    // Whole-number arithmetic: 300 x 600 must give exactly 44 x 88.
    const std::int64_t longSide = height > width ? height : width;
    if (longSide <= box)
        return {width, height};
    const auto w = static_cast<int>(std::int64_t{width} * box / longSide);
    const auto h = static_cast<int>(std::int64_t{height} * box / longSide);
    return {std::max(1, w), std::max(1, h)};
}

bool IsVideoPath(std::string_view path) {
    return path.size() >= 4 && kit::AsciiLower(path.substr(path.size() - 4)) == ".avi";
}

bool NeedsThumbnailPassword(const std::vector<std::string>& sources) {
    return std::any_of(sources.begin(), sources.end(), [](const std::string& path) {
        const auto at = kit::AsciiUpper(path).find(".XGP");
        return at != std::string::npos && at > 0;
    });
}

std::string ThumbnailName(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

NamePlacement PlaceName(int length, const std::function<int(int dropped)>& widthWithout) {
    constexpr int kCentredMax = ThumbnailGrid::kBox - 1;
    if (widthWithout(0) <= kCentredMax)
        return {0, true};
    int drop = 1;
    while (drop < length && widthWithout(drop) > ThumbnailGrid::kBox)
        ++drop;
    return {drop, false};
}

std::string_view PicturePartOf(std::string_view line) {
    return line.substr(0, line.find(';'));
}

} // namespace authoring
