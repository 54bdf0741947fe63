/*
 * Checks the rules that decide where a thumbnail is cached, how its entry is named and whether a
 * stored entry still counts, by passing literal paths, sizes and times and comparing the answers.
 * The rules build on each other: the environment gives a root, the pixel box gives a size folder,
 * and the path gives the URI that a stored entry is compared with. An empty root means there is no
 * cache, and a picture is then refused.
 */
#include "authoring/core/ThumbnailCacheRules.h"

#include <gtest/gtest.h>

namespace authoring {
namespace {

TEST(ThumbnailCacheRules, RootFromTheEnvironment) {
    EXPECT_EQ(ThumbnailCacheRoot("/x/cache", "/home/u"), "/x/cache/thumbnails");
    EXPECT_EQ(ThumbnailCacheRoot("", "/home/u"), "/home/u/.cache/thumbnails");
    EXPECT_EQ(ThumbnailCacheRoot(nullptr, "/home/u"), "/home/u/.cache/thumbnails");
    // A relative cache folder counts as unset, so the home folder decides.
    EXPECT_EQ(ThumbnailCacheRoot("relative", "/home/u"), "/home/u/.cache/thumbnails");
    EXPECT_EQ(ThumbnailCacheRoot(nullptr, nullptr), "");
}

TEST(ThumbnailCacheRules, SizeFolderForTheBox) {
    // A box gets the smallest folder that covers it: 128 still fits normal, 132 needs large, and
    // 264 is beyond both.
    EXPECT_EQ(CacheFolderFor(88), (CacheFolder{"normal", 128}));
    EXPECT_EQ(CacheFolderFor(128), (CacheFolder{"normal", 128}));
    EXPECT_EQ(CacheFolderFor(132), (CacheFolder{"large", 256}));
    EXPECT_EQ(CacheFolderFor(176), (CacheFolder{"large", 256}));
    EXPECT_EQ(CacheFolderFor(256), (CacheFolder{"large", 256}));
    EXPECT_FALSE(CacheFolderFor(264));
    EXPECT_FALSE(CacheFolderFor(0));
}

TEST(ThumbnailCacheRules, UrisEscapeWhatIsNotAPathCharacter) {
    struct Case {
        const char* path;
        const char* uri;
    };
    // Escaping works on bytes, not characters: the two UTF-8 bytes c3 a9 of one letter become
    // %C3%A9, while slashes stay.
    const Case cases[] = {
        {"/home/jens/photos/me.png", "file:///home/jens/photos/me.png"},
        {"/a b/c#1%.jpg", "file:///a%20b/c%231%25.jpg"},
        {"/p/Ferien_2024-08~(1).JPG", "file:///p/Ferien_2024-08~(1).JPG"},
        {"/p/caf\xc3\xa9.jpg", "file:///p/caf%C3%A9.jpg"},
        {"/p/a?b[c].jpg", "file:///p/a%3Fb%5Bc%5D.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileUri(c.path), c.uri) << c.path;
    EXPECT_EQ(CacheEntryName("c6ee772d9e49320e97ec29a7eb5b1697"),
              "c6ee772d9e49320e97ec29a7eb5b1697.png");
}

TEST(ThumbnailCacheRules, AnEntryIsCurrentOnlyForTheSameUriAndTime) {
    struct Case {
        const char* storedUri;
        const char* storedTime;
        bool current;
    };
    const char* uri = "file:///p/a.jpg";
    const Case cases[] = {
        {"file:///p/a.jpg", "1700000000", true},
        {"file:///p/a.jpg", "1700000001", false}, // the file changed since
        {"file:///p/b.jpg", "1700000000", false}, // another file with the same hash name
        {"file:///p/a.jpg", "", false},           // no time: cannot be checked
        {"", "1700000000", false},
        {"file:///p/a.jpg", "1700000000.5", false},
        {"file:///p/a.jpg", " 1700000000", false},
    };
    // The stored time must match exactly as text, so a fraction or a leading space makes an entry
    // stale although the seconds agree.
    for (const Case& c : cases)
        EXPECT_EQ(IsCurrentEntry(c.storedUri, c.storedTime, uri, 1700000000), c.current)
            << c.storedUri << " " << c.storedTime;
}

TEST(ThumbnailCacheRules, WhatMayBeCached) {
    const char* root = "/home/u/.cache/thumbnails";
    EXPECT_TRUE(MayUseThumbnailCache("/p/a.jpg", root));
    // This sibling folder begins with the root's text, so the comparison has to end at a folder
    // boundary.
    EXPECT_TRUE(MayUseThumbnailCache("/home/u/.cache/thumbnails-old/a.jpg", root));
    EXPECT_FALSE(MayUseThumbnailCache("/p/secret.xgp", root)) << "protected";
    EXPECT_FALSE(MayUseThumbnailCache("/p/secret.XGS", root)) << "protected";
    EXPECT_FALSE(MayUseThumbnailCache("/p/clip.avi", root)) << "video";
    EXPECT_FALSE(MayUseThumbnailCache("/home/u/.cache/thumbnails/normal/x.png", root));
    EXPECT_FALSE(MayUseThumbnailCache("relative/a.jpg", root));
    EXPECT_FALSE(MayUseThumbnailCache("/p/a.jpg", ""));
}

} // namespace
} // namespace authoring
