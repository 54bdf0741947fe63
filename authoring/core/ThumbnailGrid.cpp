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
    return {cell.x + 1 + (kBox - width) / 2, cell.y + 2 + (kBox - height) / 2};
}

int ThumbnailGrid::HitTest(GridPoint point, int count) const {
    GridPoint cell{kStart, kStart};
    for (int i = 0; i < count; ++i) {
        const GridRect rect{cell.x, cell.y, cell.x + kPitchX, cell.y + kPitchY};
        if (Contains(rect, point))
            return i;
        if (cell.y > point.y)
            break;
        cell = Next(cell);
    }
    return -1;
}

GridRect ThumbnailGrid::Extent(int count) const {
    GridPoint cell{kStart, kStart};
    int right = cell.x + kPitchX;
    bool broken = false;
    for (int i = 1; i <= count; ++i) {
        const GridPoint next = Next(cell);
        broken = broken || next.y != cell.y;
        cell = next;
        right = std::max(right, cell.x + kPitchX);
    }
    return {kStart, kStart, right, broken ? cell.y + kPitchY : kPitchY};
}

} // namespace authoring
