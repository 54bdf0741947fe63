/*
 * Keeps finished thumbnails in a fixed array of slots and lays out, hit-tests and paints them
 * through ThumbnailGrid. Add fills the slot just past the count and then raises the count with a
 * release store; readers take it through count(), whose acquire load makes the slot's contents
 * visible to them. DrawAll walks the cells in index order and leaves behind each thumbnail's rect
 * and the extent of the whole grid.
 */
#include "authoring/views/ThumbnailList.h"

#include "authoring/core/ThumbnailRules.h"
#include "kit/QtText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace authoring {
namespace {

const QColor kCellGrey(196, 196, 196);
const QColor kCellSelected(255, 255, 0);

} // namespace

// The count drops to zero before the slots are reset, so no slot counts as visible while its
// bitmap is let go.
void ThumbnailList::Clear() {
    const int n = count();
    count_.store(0, std::memory_order_release);
    for (int i = 0; i < n; ++i)
        slots_[static_cast<std::size_t>(i)] = Thumbnail{};
    extent_ = kClearedExtent;
}

bool ThumbnailList::Add(const std::string& path, QImage bitmap) {
    // Relaxed is enough here: while the worker runs, it alone changes the count.
    const int n = count_.load(std::memory_order_relaxed);
    if (n >= kCapacity)
        return false;
    Thumbnail& slot = slots_[static_cast<std::size_t>(n)];
    // Layout is in logical pixels: a bitmap made for a dense screen is no
    // larger on it than an 88-pixel one on a plain screen.
    const QSizeF logical = bitmap.deviceIndependentSize();
    // A 176 x 132 bitmap at ratio 2 is stored as 88 x 66. The floor of 1 keeps both sides positive
    // even for a null image.
    slot.width = std::max(1, qRound(logical.width()));
    slot.height = std::max(1, qRound(logical.height()));
    slot.rect = {0, 0, slot.width, slot.height};
    slot.bitmap = std::move(bitmap);
    slot.path = path;
    slot.selected = false;
    // Published only now: the reader never sees a half-made thumbnail.
    count_.store(n + 1, std::memory_order_release);
    return true;
}

GridRect ThumbnailList::CellRect(int index, int width) {
    return ThumbnailGrid(width).CellRect(index);
}

int ThumbnailList::HitTest(int width, GridPoint point) const {
    return ThumbnailGrid(width).HitTest(point, count());
}

// Rewrites the flag of every visible slot, so at most one stays set; an index outside the list,
// such as -1, clears the selection.
int ThumbnailList::Select(int index) {
    const int before = SelectedIndex();
    const int n = count();
    for (int i = 0; i < n; ++i)
        slots_[static_cast<std::size_t>(i)].selected = i == index;
    return before;
}

int ThumbnailList::SelectedIndex() const {
    const int n = count();
    for (int i = 0; i < n; ++i)
        if (slots_[static_cast<std::size_t>(i)].selected)
            return i;
    return -1;
}

void ThumbnailList::DrawAll(QPainter& painter, int width, const QFont& font) {
    const ThumbnailGrid grid(width);
    const int n = count();
    // Only cells the repainted area touches are drawn: while thumbnails
    // arrive the view repaints often, and 200 names are slow to lay out.
    const QRect area = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : QRect();
    GridPoint cell = grid.CellOrigin(0);
    for (int i = 0; i < n; ++i) {
        Thumbnail& thumbnail = slots_[static_cast<std::size_t>(i)];
        const QRect rect(cell.x, cell.y, ThumbnailGrid::kPitchX, ThumbnailGrid::kPitchY);
        // A null area stands for a painter without a clip, and then every cell is drawn. A skipped
        // cell still gets its rect, so the rects follow a changed width outside the repainted area
        // too.
        if (area.isNull() || area.intersects(rect))
            DrawCell(painter, thumbnail, cell, font);
        else
            thumbnail.rect = {cell.x, cell.y, cell.x + ThumbnailGrid::kPitchX,
                              cell.y + ThumbnailGrid::kPitchY};
        cell = grid.Next(cell);
    }
    // Based on the count read at the start: a thumbnail added during the paint is covered by the
    // next DrawAll.
    extent_ = grid.Extent(n);
}

void ThumbnailList::DrawCell(QPainter& painter, Thumbnail& thumbnail, GridPoint cell,
                             const QFont& font) {
    thumbnail.rect = {cell.x, cell.y, cell.x + ThumbnailGrid::kPitchX,
                      cell.y + ThumbnailGrid::kPitchY};
    painter.fillRect(QRect(cell.x, cell.y, ThumbnailGrid::kCellWidth, ThumbnailGrid::kCellHeight),
                     thumbnail.selected ? kCellSelected : kCellGrey);
    const GridPoint at = ThumbnailGrid::BitmapOrigin(cell, thumbnail.width, thumbnail.height);
    // Unscaled: one bitmap pixel to one device pixel at the bitmap's ratio.
    painter.drawImage(QPoint(at.x, at.y), thumbnail.bitmap);

    const QString name = kit::FromNativePath(ThumbnailName(thumbnail.path));
    const QFontMetrics metrics(font);
    // With keepFront 3 and keepBack 4, "holiday.jpg" becomes "hol", an ellipsis and ".jpg".
    const auto shownOf = [&name](const NamePlacement& place) {
        if (!place.elided)
            return name;
        return name.left(place.keepFront) + QChar(0x2026) + name.right(place.keepBack);
    };
    // The callback measures each candidate as it would be drawn, ellipsis included. The dot
    // position is -1 for a name without one.
    const NamePlacement place = PlaceName(static_cast<int>(name.size()),
                                          static_cast<int>(name.lastIndexOf(QLatin1Char('.'))),
                                          [&](const NamePlacement& candidate) {
                                              return metrics.horizontalAdvance(shownOf(candidate));
                                          });
    const QString shown = shownOf(place);
    const int textWidth = metrics.horizontalAdvance(shown);
    const int x = place.centred ? cell.x + 1 + (ThumbnailGrid::kBox - textWidth) / 2 : cell.x + 1;
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText expects the baseline, so the ascent is added to put the top of the line at
    // kNameTop.
    painter.drawText(x, cell.y + ThumbnailGrid::kNameTop + metrics.ascent(), shown);
}

} // namespace authoring
