#pragma once
// The background colour that goes with each design of the show window, as
// the settings sheet and the show wizard offer them.

#include <cstdint>

namespace authoring {

/// 0x00BBGGRR for SKIN 0 anthracite, 1 metallic, 2 steel blue, 3 simple;
/// the simple design's grey for any other value.
std::uint32_t DesignPresetColor(int design);

} // namespace authoring
