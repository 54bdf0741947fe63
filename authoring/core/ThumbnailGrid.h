#pragma once
// Where the thumbnail view puts its cells: a fixed pitch filled row by row,
// wrapping while the client width leaves room for two more cells.

#include "picture/core/FitRect.h"

namespace authoring {

struct GridPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

/// Cells are rectangles as pictures place them: right and bottom just outside.
using GridRect = kit::Rect;

/// A key that moves the selection through the grid.
enum class GridStep { Left, Right, Up, Down, First, Last };

class ThumbnailGrid {
public:
    static constexpr int kCellWidth = 90; ///< the filled cell
    static constexpr int kCellHeight = 104;
    static constexpr int kPitchX = 91;
    static constexpr int kPitchY = 105;
    static constexpr int kStart = 1;    ///< first cell's left and top
    static constexpr int kBox = 88;     ///< the picture's box inside a cell
    static constexpr int kNameTop = 90; ///< file name, below the cell's top
    static constexpr int kMaxThumbnails = 200;

    explicit ThumbnailGrid(int clientWidth) : clientWidth_(clientWidth) {}

    /// Top left of cell `index`.
    GridPoint CellOrigin(int index) const;
    /// The pitch-sized rectangle of cell `index` (hit tests, repainting one cell).
    GridRect CellRect(int index) const;
    /// The filled part of cell `index`.
    GridRect FilledRect(int index) const;
    /// The top left of the 88 x 88 box a `width` x `height` bitmap is centred in.
    static GridPoint BitmapOrigin(GridPoint cell, int width, int height);
    static bool Contains(const GridRect& rect, GridPoint p) {
        return p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom;
    }
    /// Index of the cell below `point` among `count` cells; -1 for none.
    int HitTest(GridPoint point, int count) const;
    /// Cells in each row (every row holds the same number).
    int Columns() const;
    /// The cell a key moves the selection to from `index` among `count`
    /// cells; from no selection (-1) every key but Last goes to the first.
    /// Up and Down keep the column and stop at the first and last row.
    int Step(int index, GridStep step, int count) const;
    /// What drawing `count` cells covers: the walk goes one position past the
    /// last cell, so the grid always has room for the next thumbnail.
    GridRect Extent(int count) const;

    /// The cell after `cell`: to its right, or the start of the next row.
    GridPoint Next(GridPoint cell) const;

private:
    int clientWidth_;
};

} // namespace authoring
