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

/// The scroll size of a finished or growing grid of `count` thumbnails in a
/// view `clientWidth` pixels wide, with `noteHeight` pixels of note below it.
/// Computed from the grid, not from the last paint: after a resize the rows
/// must be reachable at the new width, narrower or wider.
ScrollSize GridScrollSize(int count, int clientWidth, int noteHeight);

/// Progress messages carry an index; anything outside this range is not a cell.
bool IsCellIndex(int index);

} // namespace authoring
