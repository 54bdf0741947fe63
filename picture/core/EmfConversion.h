#pragma once
// Metafile bytes made ready for the EMF converter in the glimm-metafile
// child: it draws EMF well but assumes what GDI never did, and it cannot read
// WMF. Both functions only read and write bytes (no library, no Qt), so the
// loader and the fuzz targets can run them anywhere.

#include <cstddef>
#include <cstdint>
#include <string>

namespace picture {

/// The EMF with GDI's starting window and viewport extents (1, 1) written
/// out before its first drawing record. The converter takes a missing
/// extent as 0: files that switch to MM_ANISOTROPIC and set only the window
/// extent (as UML tools export) would come out with every coordinate 0.
/// Empty when `bytes` is no complete EMF header.
std::string WithDefaultExtents(const std::uint8_t* bytes, std::size_t count);

/// A WMF (placeable or not) as an EMF drawing the same picture into a
/// `width` x `height` device frame, as GDI plays a metafile into a
/// rectangle: the window is the WMF's frame and the viewport the rectangle.
/// Empty when `bytes` is no WMF.
std::string WmfToEmf(const std::uint8_t* bytes, std::size_t count, int width, int height);

} // namespace picture
