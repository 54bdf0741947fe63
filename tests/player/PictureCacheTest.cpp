// The three-slot picture cache: lookups reorder it, additions fill it.

#include "player/core/PictureCache.h"
#include "tests/player/EngineFakes.h"

#include <gtest/gtest.h>

using namespace player;
using player_test::FakeLoader;

namespace {

// Drives the cache through a fake loader and checks it by its keys, fill count and hit position. A
// lookup can change the fill count, and the fill count decides where the next addition lands, so
// the order of calls matters in these tests. Key 0 stands for an empty position here, which is why
// the pictures are numbered from 1.
std::vector<int> Keys(const PictureCache& cache) {
    std::vector<int> keys;
    for (int i = 0; i < PictureCache::kPositions; ++i)
        keys.push_back(cache.At(i) ? cache.At(i)->Index() : 0);
    return keys;
}

TEST(PictureCache, FillsInOrderAndIgnoresKeysItHolds) {
    PictureCache cache;
    FakeLoader loader;
    cache.Add(loader, 1, "a", "");
    cache.Add(loader, 1, "a", "");
    cache.Add(loader, 2, "b", "pw");
    EXPECT_EQ(cache.FillCount(), 2);
    EXPECT_FALSE(cache.Full());
    cache.Add(loader, 3, "c", "");
    EXPECT_TRUE(cache.Full());
    cache.Add(loader, 4, "d", "");
    EXPECT_EQ(Keys(cache), (std::vector<int>{1, 2, 3}));
    // The loader's own record shows that the repeated key 1 and key 4, added to a full cache, did
    // not reach it. That also makes loads[1] the entry of key 2.
    EXPECT_EQ(loader.LoadedIndexes(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(loader.loads[1].password, "pw");
}

TEST(PictureCache, LookupRules) {
    struct Case {
        const char* name;
        int key;
        bool found;
        std::vector<int> keysAfter;
        int fillCount;
        int hitPosition;
    };
    const Case cases[] = {
        {"hit at 0 frees the positions after it", 1, true, {1, 2, 3}, 1, 0},
        {"hit at 1", 2, true, {1, 2, 3}, 2, 1},
        {"hit at 2 drops the oldest", 3, true, {2, 3, 0}, 2, 1},
        {"miss changes nothing", 7, false, {1, 2, 3}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh cache for each case, because a hit can lower the fill count or shift the slots.
        PictureCache cache;
        FakeLoader loader;
        for (int k = 1; k <= 3; ++k)
            cache.Add(loader, k, "p", "");
        ShowSlot* slot = cache.Lookup(c.key);
        EXPECT_EQ(slot != nullptr, c.found);
        if (slot) {
            EXPECT_EQ(slot->Index(), c.key);
        }
        EXPECT_EQ(Keys(cache), c.keysAfter);
        EXPECT_EQ(cache.FillCount(), c.fillCount);
        EXPECT_EQ(cache.HitPosition(), c.hitPosition);
    }
}

TEST(PictureCache, AddAfterAHitReplacesTheSlotsBeyondIt) {
    PictureCache cache;
    FakeLoader loader;
    for (int k = 1; k <= 3; ++k)
        cache.Add(loader, k, "p", "");
    ASSERT_NE(cache.Lookup(1), nullptr);
    // The hit on key 1 cut the fill count to 1, so key 9 goes to position 1 over key 2, while
    // position 2 still holds key 3.
    cache.Add(loader, 9, "p", "");
    EXPECT_EQ(Keys(cache), (std::vector<int>{1, 9, 3}));
    // Key 3 is still held beyond the fill count: adding it again is refused.
    cache.Add(loader, 3, "p", "");
    EXPECT_EQ(cache.FillCount(), 2);
}

TEST(PictureCache, FailedSlotIsNeverFoundAndClearEmptiesAll) {
    PictureCache cache;
    FakeLoader loader;
    loader.failing.insert("bad");
    cache.Add(loader, 1, "bad", "");
    EXPECT_EQ(cache.FillCount(), 1);
    // A failed load takes a position but does not count as a hit, so the next addition of key 1
    // fills a second position.
    EXPECT_EQ(cache.Lookup(1), nullptr);
    cache.Add(loader, 1, "bad", "");
    EXPECT_EQ(cache.FillCount(), 2) << "a failed load is tried again";
    cache.Clear();
    EXPECT_EQ(cache.FillCount(), 0);
    EXPECT_EQ(cache.HitPosition(), 0);
    EXPECT_EQ(Keys(cache), (std::vector<int>{0, 0, 0}));
}

} // namespace
