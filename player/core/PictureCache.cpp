#include "player/core/PictureCache.h"

namespace player {

ShowSlot* PictureCache::Lookup(int key) {
    for (int i = 0; i < kPositions; ++i) {
        auto& slot = slots_[static_cast<size_t>(i)];
        if (!slot || slot->Index() != key)
            continue;
        hitPosition_ = i;
        fillCount_ = i + 1;
        if (i == 2) {
            // Keep the newest two and make room for the next preload.
            slots_[0] = std::move(slots_[1]);
            slots_[1] = std::move(slots_[2]);
            hitPosition_ = 1;
            fillCount_ = 2;
            return slots_[1].get();
        }
        return slot.get();
    }
    return nullptr;
}

void PictureCache::Add(SlotLoader& loader, int key, const std::string& path,
                       const std::string& password) {
    if (Holds(key) || Full())
        return;
    // Release the old picture before decoding the new one, so that at most
    // three decoded pictures exist even while loading.
    slots_[static_cast<size_t>(fillCount_)].reset();
    Put(key, loader.Load(key, path, password));
}

bool PictureCache::Put(int key, std::unique_ptr<ShowSlot> slot) {
    if (Holds(key) || Full())
        return false;
    slots_[static_cast<size_t>(fillCount_)] = std::move(slot);
    ++fillCount_;
    return true;
}

bool PictureCache::Holds(int key) const {
    for (const auto& slot : slots_) {
        if (slot && slot->Index() == key)
            return true;
    }
    return false;
}

bool PictureCache::Contains(const ShowSlot* slot) const {
    for (const auto& held : slots_) {
        if (slot && held.get() == slot)
            return true;
    }
    return false;
}

void PictureCache::Clear() {
    for (auto& slot : slots_)
        slot.reset();
    fillCount_ = 0;
    hitPosition_ = 0;
}

} // namespace player
