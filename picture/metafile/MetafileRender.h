#pragma once
// The metafile converter, called only inside the glimm-metafile child.

#include <cstddef>
#include <cstdint>
#include <string>

namespace picture {

/// An EMF (EMF+ included) converted by libemf2svg into an SVG document of
/// `width` x `height`; empty on failure.
std::string ConvertEmfToSvg(const std::uint8_t* bytes, std::size_t count, int width, int height);

/// A WMF, placeable or not, rewritten as EMF and converted the same way, so
/// both kinds are drawn by one converter and one SVG renderer.
std::string ConvertWmfToSvg(const std::uint8_t* bytes, std::size_t count, int width, int height);

} // namespace picture
