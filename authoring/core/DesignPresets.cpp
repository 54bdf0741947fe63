/*
 * Maps a design number to its background colour.
 */
#include "authoring/core/DesignPresets.h"

namespace authoring {
namespace {

constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // Red goes into the lowest byte: Rgb(132, 156, 180) gives 0x00B49C84. Parts must stay within 0
    // to 255.
    return r | (g << 8) | (b << 16);
}

} // namespace

std::uint32_t DesignPresetColor(int design) {
    switch (design) {
    case 0:
        return Rgb(80, 80, 80);
    case 1:
        return Rgb(160, 160, 160);
    case 2:
        return Rgb(132, 156, 180);
    default:
        return Rgb(127, 127, 127);
    }
}

} // namespace authoring
