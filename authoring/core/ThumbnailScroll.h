#pragma once
// How far the thumbnail view scrolls while thumbnails arrive, when they are
// done, and when the window changes size.

#include "authoring/core/ThumbnailGrid.h"

#include <optional>

namespace authoring {

struct ScrollSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScrollSize&, const ScrollSize&) = default;
};

/// A scroll size never collapses: each dimension of 0 or less becomes 100.
ScrollSize NonEmptyScrollSize(ScrollSize size);

/// The scroll size that shows `bottom` (a new cell's or the grid's), or
/// nothing when the current one already reaches it.
std::optional<ScrollSize> GrowToShow(ScrollSize current, int bottom);

/// The scroll size once every thumbnail is made: the last cell with a margin.
ScrollSize FinalScrollSize(const GridRect& lastCell);

/// Progress messages carry an index; anything outside this range is not a cell.
bool IsCellIndex(int index);

} // namespace authoring
