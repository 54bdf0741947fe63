#pragma once
// Writes small AVI files by hand, for the cases ffmpeg cannot make (8-bit RLE)
// and for headers that are wrong on purpose. The layout is the one common
// writers use: main header, then the first stream list, then the frames and
// an index, so a built file also plays.

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct AviBuilder {
    std::int32_t width = 64;
    std::int32_t height = 48;
    std::uint32_t totalFrames = 0; ///< 0: the number of frames given
    std::uint32_t streams = 1;
    std::uint32_t scale = 1;
    std::uint32_t rate = 10;
    std::uint16_t bitCount = 8;
    std::string handler = "mrle";  ///< four bytes; shorter is padded with zeros
    std::uint32_t compression = 1; ///< 1 = 8-bit RLE, or a four-character code
    bool junkBeforeStreamList = false;
    std::vector<std::uint32_t> palette; ///< 0x00RRGGBB
    std::vector<std::string> frames;    ///< encoded frame data

    static std::uint32_t FourCC(const char (&code)[5]);
    /// Frames of horizontal bands in 8-bit RLE, one palette index per band,
    /// moving one band per frame so a player visibly advances.
    void AddBandedRleFrames(int count, int bands);
    std::string Build() const;
};

} // namespace testing_support
