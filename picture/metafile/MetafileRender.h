#pragma once
// The metafile libraries, called only inside the glimm-metafile child.

#include <cstddef>
#include <cstdint>
#include <string>

namespace picture {

/// A placeable WMF drawn by libwmf into a `width` x `height` PNG; empty on failure.
std::string RenderWmfToPng(const std::uint8_t* bytes, std::size_t count, int width, int height);

/// An EMF (EMF+ included) converted by libemf2svg into an SVG document of
/// `width` x `height`; empty on failure.
std::string ConvertEmfToSvg(const std::uint8_t* bytes, std::size_t count, int width, int height);

} // namespace picture
