/*
 * Works out scroll sizes from cell positions: 3 pixels are added below a cell while the view
 * grows, but 3 to the right and 1 below once it is done.
 */
#include "authoring/core/ThumbnailScroll.h"

#include <algorithm>

namespace authoring {

ScrollSize NonEmptyScrollSize(ScrollSize size) {
    return {size.width <= 0 ? 100 : size.width, size.height <= 0 ? 100 : size.height};
}

std::optional<ScrollSize> GrowToShow(ScrollSize current, int bottom) {
    if (bottom <= current.height)
        return std::nullopt;
    // At height 100 a bottom of 100 needs no growth, while 101 gives 104.
    return NonEmptyScrollSize({current.width, bottom + 3});
}

ScrollSize FinalScrollSize(const GridRect& lastCell) {
    return {lastCell.right + 3, lastCell.bottom + 1};
}

ScrollSize GridScrollSize(int count, int clientWidth, int noteHeight) {
    if (count <= 0)
        return NonEmptyScrollSize({0, 0});
    const ScrollSize last = FinalScrollSize(ThumbnailGrid(clientWidth).CellRect(count - 1));
    return {last.width, last.height + std::max(0, noteHeight)};
}

bool IsCellIndex(int index) {
    return index >= 0 && index <= 32699;
}

} // namespace authoring
