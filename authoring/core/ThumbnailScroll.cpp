#include "authoring/core/ThumbnailScroll.h"

namespace authoring {

ScrollSize NonEmptyScrollSize(ScrollSize size) {
    return {size.width <= 0 ? 100 : size.width, size.height <= 0 ? 100 : size.height};
}

std::optional<ScrollSize> GrowToShow(ScrollSize current, int bottom) {
    if (bottom <= current.height)
        return std::nullopt;
    return NonEmptyScrollSize({current.width, bottom + 3});
}

ScrollSize FinalScrollSize(const GridRect& lastCell) {
    return {lastCell.right + 3, lastCell.bottom + 1};
}

bool IsCellIndex(int index) {
    return index >= 0 && index <= 32699;
}

} // namespace authoring
