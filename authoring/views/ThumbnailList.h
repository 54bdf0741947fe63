#pragma once
// The finished thumbnails of the show view. The worker appends while the
// window thread paints and hit-tests: every slot is made before the count
// that makes it visible grows, slots never move, and only the window thread
// clears the list, after the worker has ended.

#include "authoring/core/ThumbnailGrid.h"

#include <QFont>
#include <QImage>

#include <array>
#include <atomic>
#include <string>

class QPainter;

namespace authoring {

struct Thumbnail {
    QImage bitmap;    ///< the reduced picture, at most 88 x 88 logical pixels
    GridRect rect;    ///< its cell, set when drawn
    std::string path; ///< the picture's full path
    int width = 0;    ///< logical pixels
    int height = 0;
    bool selected = false;
};

class ThumbnailList {
public:
    static constexpr int kCapacity = ThumbnailGrid::kMaxThumbnails;
    static constexpr GridRect kClearedExtent{0, 0, 90, 105};

    /// Window thread, no worker running.
    void Clear();
    /// Worker thread: appends a made thumbnail; false once the list is full.
    bool Add(const std::string& path, QImage bitmap);
    /// The thumbnails visible to the reader.
    int count() const { return count_.load(std::memory_order_acquire); }
    bool IsFull() const { return count() >= kCapacity; }
    const Thumbnail& At(int index) const { return slots_[static_cast<std::size_t>(index)]; }

    /// The cell of `index` in a view `width` pixels wide.
    static GridRect CellRect(int index, int width);
    /// The thumbnail under `point`, or -1.
    int HitTest(int width, GridPoint point) const;
    /// Makes `index` the only selected thumbnail; returns the one selected before (-1).
    int Select(int index);
    /// The selected thumbnail's index, or -1.
    int SelectedIndex() const;

    /// Draws every cell for a view `width` pixels wide and records the extent.
    void DrawAll(QPainter& painter, int width, const QFont& font);
    /// What the last DrawAll covered; kClearedExtent before the first.
    const GridRect& extent() const { return extent_; }

private:
    void DrawCell(QPainter& painter, Thumbnail& thumbnail, GridPoint cell, const QFont& font);

    std::array<Thumbnail, kCapacity> slots_;
    std::atomic<int> count_{0};
    // Window thread only: the worker never draws.
    GridRect extent_ = kClearedExtent;
};

} // namespace authoring
