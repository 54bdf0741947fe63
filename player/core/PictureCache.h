#pragma once
// Up to three loaded entries keyed by list index, so that the entry after the
// one on screen is usually decoded before it is needed. The slot order is the
// order of use: a hit at the last position drops the oldest slot.

#include "player/core/EngineServices.h"

#include <array>
#include <memory>
#include <string>

namespace player {

class PictureCache {
public:
    static constexpr int kPositions = 3;

    /// The slot loaded for `key`, or null. Positions after the hit count as free.
    ShowSlot* Lookup(int key);
    /// True when no position is free.
    bool Full() const { return fillCount_ > 2; }
    /// Loads `path` for `key` into the next free position, unless a slot holds the key.
    void Add(SlotLoader& loader, int key, const std::string& path, const std::string& password);
    /// Places a slot loaded elsewhere as Add would; false (and the slot
    /// dropped) when a slot holds its key or no position is free.
    bool Put(int key, std::unique_ptr<ShowSlot> slot);
    /// Whether a slot holds `key`; unlike Lookup, changes nothing.
    bool Holds(int key) const;
    /// Whether `slot` is one of the cache's.
    bool Contains(const ShowSlot* slot) const;
    void Clear();

    int FillCount() const { return fillCount_; }
    int HitPosition() const { return hitPosition_; }
    /// The slot at `position`, for inspection; null when empty.
    const ShowSlot* At(int position) const { return slots_[static_cast<size_t>(position)].get(); }

private:
    std::array<std::unique_ptr<ShowSlot>, kPositions> slots_;
    int fillCount_ = 0;
    int hitPosition_ = 0;
};

} // namespace player
