// The frame the loader reads from a metafile before drawing it: WMF without
// a placeable header is sized from its records, EMF that only EMF+ draws is
// told apart.

#include "picture/core/MetafileHeader.h"
#include "tests/picture/MetafileFixtures.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using metafile_fixtures::Emf;
using metafile_fixtures::Wmf;

// Hands the built file to the loader as raw bytes; an empty result means no usable frame was
// found.
std::optional<picture::MetafileHeader> Read(const std::string& file) {
    return picture::ReadMetafileHeader(reinterpret_cast<const std::uint8_t*>(file.data()),
                                       file.size());
}

TEST(MetafileHeader, NonPlaceableWmfIsSizedFromItsRecords) {
    struct Case {
        const char* what;
        Wmf wmf;
        // In hundredths of a millimetre, 2540 to the inch, rounded to the nearest.
        int himetricWidth, himetricHeight;
    };
    // At 96 units to the inch, 400 x 300 gives 10583.3 x 7937.5, hence 10583 x 7938. MM_TWIPS has
    // 1440 units to the inch, so 1440 x 720 gives 2540 x 1270. Without a window the shapes' union
    // counts: x 0 to 106 and y 20 to 68 make 106 x 48, hence 2805 x 1270.
    const Case cases[] = {
        {"window of an anisotropic file, in screen pixels",
         Wmf().MapMode(8).WindowOrg(0, 0).WindowExt(400, 300).Rectangle(0, 0, 10, 10), 10583, 7938},
        {"window set after the origin, not at 0,0",
         Wmf().WindowOrg(-50, 100).WindowExt(96, 48).Rectangle(0, 0, 10, 10), 2540, 1270},
        {"a flipped window counts by its size",
         Wmf().MapMode(8).WindowExt(96, -96).Rectangle(0, 0, 10, 10), 2540, 2540},
        {"twips of MM_TWIPS", Wmf().MapMode(6).WindowExt(1440, 720).Rectangle(0, 0, 10, 10), 2540,
         1270},
        {"no window: the bounds of what is drawn",
         Wmf().Rectangle(10, 20, 106, 68).Ellipse(0, 30, 50, 40), 2805, 1270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto header = Read(c.wmf.Bytes());
        // Stops here on an empty result, since the lines below dereference it.
        ASSERT_TRUE(header);
        EXPECT_EQ(header->kind, picture::MetafileKind::Wmf);
        EXPECT_EQ(header->himetricWidth, c.himetricWidth);
        EXPECT_EQ(header->himetricHeight, c.himetricHeight);
    }
}

TEST(MetafileHeader, RecordsWithoutAFrameAreNoWmf) {
    std::string versionless = Wmf().WindowExt(100, 100).Bytes();
    // Low byte of the version word, which turns 0x0300 into 0x0355.
    versionless[4] = 0x55;
    const std::string cut = Wmf().WindowExt(100, 100).Bytes();
    std::string oversized = cut;
    // The size counts 16-bit words: 5 becomes 127, or 254 bytes in a file of 34.
    oversized[18] = 0x7F; // the first record claims more than the file holds
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"only the end record", Wmf().Bytes()},
        {"a window of no width", Wmf().WindowExt(0, 100).Bytes()},
        {"an unknown version", versionless},
        {"the header alone", cut.substr(0, 18)},
        {"a record larger than the file", oversized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(c.bytes));
    }
}

// An EMF+ only file still yields a header; it is marked by the flag, not by an empty result.
TEST(MetafileHeader, EmfPlusOnlyIsToldFromDual) {
    const auto plain = Read(Emf().Rectangle(0, 0, 5, 5).Bytes(10, 10));
    const auto dual = Read(Emf().EmfPlusHeader(true).Rectangle(0, 0, 5, 5).Bytes(10, 10));
    // No EMF drawing record follows, and the block's dual bit is clear.
    const auto only = Read(Emf().EmfPlusHeader(false).Bytes(10, 10));
    ASSERT_TRUE(plain && dual && only);
    EXPECT_FALSE(plain->emfPlusOnly);
    EXPECT_FALSE(dual->emfPlusOnly);
    EXPECT_TRUE(only->emfPlusOnly);
}

} // namespace
