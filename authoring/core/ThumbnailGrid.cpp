/*
 * Lays out the thumbnails, finds the one under a point and moves the selection. Next alone decides
 * where a row ends; CellOrigin, HitTest, Columns and Extent all walk the grid with it from the
 * first cell, so drawing and hit tests agree. Step needs only the number of columns and works on
 * indexes.
 */
#include "authoring/core/ThumbnailGrid.h"

#include <algorithm>

namespace authoring {

GridPoint ThumbnailGrid::Next(GridPoint cell) const {
    // A cell stays in the row only while two more pitches would still fit:
    // a view 200 pixels wide holds one cell a row, 274 holds two.
    const int left = cell.x + kPitchX;
    if (left + 2 * kPitchX > clientWidth_)
        return {kStart, cell.y + kPitchY};
    return {left, cell.y};
}

GridPoint ThumbnailGrid::CellOrigin(int index) const {
    GridPoint cell{kStart, kStart};
    for (int i = 0; i < index; ++i)
        cell = Next(cell);
    return cell;
}

GridRect ThumbnailGrid::CellRect(int index) const {
    const GridPoint at = CellOrigin(index);
    return {at.x, at.y, at.x + kPitchX, at.y + kPitchY};
}

GridRect ThumbnailGrid::FilledRect(int index) const {
    const GridPoint at = CellOrigin(index);
    return {at.x, at.y, at.x + kCellWidth, at.y + kCellHeight};
}

GridPoint ThumbnailGrid::BitmapOrigin(GridPoint cell, int width, int height) {
    // Half the spare room goes on each side: an 88 x 66 bitmap in the cell at (1, 1) lands at (2,
    // 14).
    return {cell.x + 1 + (kBox - width) / 2, cell.y + 2 + (kBox - height) / 2};
}

int ThumbnailGrid::HitTest(GridPoint point, int count) const {
    GridPoint cell{kStart, kStart};
    for (int i = 0; i < count; ++i) {
        // The full pitch is tested, so the one-pixel gap right of and below a filled cell still
        // belongs to it.
        const GridRect rect{cell.x, cell.y, cell.x + kPitchX, cell.y + kPitchY};
        if (Contains(rect, point))
            return i;
        // Rows only go down, so no later cell can hold the point.
        if (cell.y > point.y)
            break;
        cell = Next(cell);
    }
    return -1;
}

int ThumbnailGrid::Columns() const {
    GridPoint cell{kStart, kStart};
    int columns = 1;
    // A view wide enough for every thumbnail in one row ends the walk.
    while (columns < kMaxThumbnails) {
        const GridPoint next = Next(cell);
        if (next.y != cell.y)
            break;
        cell = next;
        ++columns;
    }
    return columns;
}

int ThumbnailGrid::Step(int index, GridStep step, int count) const {
    if (count <= 0)
        return -1;
    const int last = count - 1;
    // An index left over from a longer list is treated like no selection.
    if (index < 0 || index > last)
        return step == GridStep::Last ? last : 0;
    const int columns = Columns();
    switch (step) {
    case GridStep::Left:
        return std::max(0, index - 1);
    case GridStep::Right:
        return std::min(last, index + 1);
    case GridStep::Up:
        return index >= columns ? index - columns : index;
    case GridStep::Down:
        // Into the last, shorter row when the column has no cell there.
        if (index / columns == last / columns)
            return index;
        // With 10 cells in rows of 4, Down from 7 aims at 11 and lands on 9, while 8 is already in
        // the last row and stays.
        return std::min(last, index + columns);
    case GridStep::First:
        return 0;
    case GridStep::Last:
        return last;
    }
    return index;
}

GridRect ThumbnailGrid::Extent(int count) const {
    GridPoint cell{kStart, kStart};
    int right = cell.x + kPitchX;
    bool broken = false;
    // Counting up to and including `count` reaches the free position after the last cell. With two
    // columns and 3 cells that is (92, 106), so the extent ends at 183 and 211.
    for (int i = 1; i <= count; ++i) {
        const GridPoint next = Next(cell);
        broken = broken || next.y != cell.y;
        cell = next;
        // The maximum is kept because each new row starts again at the left.
        right = std::max(right, cell.x + kPitchX);
    }
    return {kStart, kStart, right, broken ? cell.y + kPitchY : kPitchY};
}

} // namespace authoring
