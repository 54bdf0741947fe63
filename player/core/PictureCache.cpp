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
    for (const auto& slot : slots_) {
        if (slot && slot->Index() == key)
            return;
    }
    if (fillCount_ > 2)
        return;
    auto& target = slots_[static_cast<size_t>(fillCount_)];
    // Release the old picture before decoding the new one, so that at most
    // three decoded pictures exist even while loading.
    target.reset();
    target = loader.Load(key, path, password);
    ++fillCount_;
}

void PictureCache::Clear() {
    for (auto& slot : slots_)
        slot.reset();
    fillCount_ = 0;
    hitPosition_ = 0;
}

} // namespace player
