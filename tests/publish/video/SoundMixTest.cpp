// The mix of a timeline's sound stretches: sample positions, file offsets,
// overlapping stretches, clipping, and files let go after their last stretch.

#include "publish/video/core/SoundMix.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Each file is a ramp whose left and right samples are its index in the file
// times the file's step (so offsets are visible), or a constant.
class RampDecoder final : public publish::SoundDecoder {
public:
    bool Decode(const std::string& file, std::vector<std::int16_t>& pcm) override {
        ++decodes[file];
        if (file == "broken")
            return false;
        const int frames = file == "loud" ? 1000 : 100;
        for (int i = 0; i < frames; ++i) {
            const auto v = static_cast<std::int16_t>(file == "loud" ? 30000 : i * step.at(file));
            pcm.push_back(v);
            pcm.push_back(v);
        }
        return true;
    }
    std::map<std::string, int> step{{"a", 1}, {"b", 100}};
    std::map<std::string, int> decodes;
};

// At a rate of 1000 samples a second, a millisecond is one sample.
constexpr int kRate = 1000;

std::vector<std::int16_t> Left(const std::vector<std::int16_t>& stereo) {
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < stereo.size(); i += 2)
        left.push_back(stereo[i]);
    return left;
}

TEST(SoundMixTest, PlacesStretchesAtTheirTimeAndOffset) {
    RampDecoder decoder;
    // "a" from 2 ms, its file from 0; again from 6 ms, its file from 50 ms.
    publish::SoundMix mix({{"a", 2, 4, 0}, {"a", 6, 8, 50}}, kRate, decoder);
    std::vector<std::int16_t> out;
    mix.Next(10, out);
    EXPECT_EQ(Left(out), (std::vector<std::int16_t>{0, 0, 0, 1, 0, 0, 50, 51, 0, 0}));
    EXPECT_EQ(out[7], out[6]) << "both channels";
}

TEST(SoundMixTest, AddsOverlapsAndClipsLoudSums) {
    RampDecoder decoder;
    publish::SoundMix mix({{"a", 0, 4, 0}, {"b", 1, 3, 0}, {"loud", 5, 7, 0}, {"loud", 5, 7, 0}},
                          kRate, decoder);
    std::vector<std::int16_t> out;
    mix.Next(8, out);
    EXPECT_EQ(Left(out), (std::vector<std::int16_t>{0, 1, 102, 3, 0, 32767, 32767, 0}));
}

TEST(SoundMixTest, StretchesAcrossChunksAndFilesAreReleased) {
    RampDecoder decoder;
    publish::SoundMix mix({{"a", 0, 5, 0}, {"b", 3, 20, 0}, {"broken", 0, 20, 0}}, kRate, decoder);
    std::vector<std::int16_t> out;
    mix.Next(3, out);
    EXPECT_EQ(Left(out), (std::vector<std::int16_t>{0, 1, 2}));
    mix.Next(3, out);
    EXPECT_EQ(Left(out), (std::vector<std::int16_t>{3, 4 + 100, 200}));
    EXPECT_EQ(mix.HeldFiles(), 1u) << "a has no stretch left";
    mix.Next(20, out);
    EXPECT_EQ(mix.HeldFiles(), 0u);
    EXPECT_EQ(decoder.decodes["a"], 1);
    EXPECT_EQ(decoder.decodes["broken"], 1) << "a file that failed is not tried again";
    EXPECT_EQ(mix.Failed(), (std::vector<std::string>{"broken"}));
}

TEST(SoundMixTest, AFileEndingBeforeItsStretchFallsSilent) {
    RampDecoder decoder;
    publish::SoundMix mix({{"a", 0, 200, 98}}, kRate, decoder);
    std::vector<std::int16_t> out;
    mix.Next(4, out);
    EXPECT_EQ(Left(out), (std::vector<std::int16_t>{98, 99, 0, 0}));
}

} // namespace
