// Many short sounds through the real media layer and sound server, as a
// looping show plays them when the viewer steps on before each has ended:
// what one sound holds must go when it is closed.

#include "platform/sound/QtSoundMedia.h"

#include "tests/sound/SoundFixtures.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/TempDir.h"

#include <QTest>

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>

namespace {

using testing_support::MakeSound;
using testing_support::TempDir;

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

class SoundChurnTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::TestApp(true); }

    // Opens, starts and closes one sound after it has played a moment.
    void PlayBriefly(platform::QtSoundMedia& media) {
        const sound::MediaHandle handle = media.Open(dir / "tone.wav");
        media.Play(handle);
        QTest::qWait(30);
        media.Close(handle);
        QTest::qWait(5);
    }

    TempDir dir;
};

TEST_F(SoundChurnTest, ClosedSoundsLeaveNoMemoryBehind) {
    ASSERT_TRUE(MakeSound(dir / "tone.wav", 1));
    platform::QtSoundMedia media({});
    // The first sounds load plugins, caches and pools that stay for good.
    for (int i = 0; i < 60; ++i)
        PlayBriefly(media);
    const std::size_t before = HeapInUse();
    constexpr int kSounds = 300;
    for (int i = 0; i < kSounds; ++i)
        PlayBriefly(media);
    const std::size_t after = HeapInUse();
    EXPECT_EQ(media.OpenCount(), 0U);
    // Each sound used to leave five to ten of the sound server's request
    // records behind (about 880 bytes); what stays now is 60 to 90 bytes a
    // sound of allocator bookkeeping that does not keep growing.
    const long long perSound =
        (static_cast<long long>(after) - static_cast<long long>(before)) / kSounds;
    EXPECT_LT(perSound, 300) << "heap grew from " << before << " to " << after << " bytes";
}

} // namespace
