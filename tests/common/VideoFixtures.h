#pragma once
// Where the generated clips are, and the hand-built ones the tests write.

#include "tests/common/AviBuilder.h"

#include <string>

namespace testing_support {

inline std::string VideoFixture(const std::string& name) {
    return std::string(GLIMM_VIDEO_FIXTURES) + "/" + name;
}

/// The flat colour of the "flat-*" clips (0x2050d0).
inline constexpr unsigned kFlatRgb = 0x2050D0;

/// A 320 x 240 RLE clip of one second in the flat colour.
inline std::string FlatRleAvi() {
    AviBuilder avi;
    avi.width = 320;
    avi.height = 240;
    // Decoders expect the full 8-bit palette.
    avi.palette.assign(256, kFlatRgb);
    avi.AddBandedRleFrames(10, 1);
    return avi.Build();
}

} // namespace testing_support
