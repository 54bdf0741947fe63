#pragma once
// The frame of a metafile from its header, read before any decoder sees the
// bytes: a file that does not start like a metafile never reaches one.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace picture {

enum class MetafileKind { Wmf, Emf };

struct MetafileHeader {
    MetafileKind kind = MetafileKind::Wmf;
    /// Size of the picture frame in HIMETRIC units (0.01 mm).
    int himetricWidth = 0;
    int himetricHeight = 0;
    /// An EMF whose drawing is in EMF+ records alone (no EMF copy of it),
    /// which the converter cannot draw.
    bool emfPlusOnly = false;
};

/// A WMF (placeable, or sized from its records) or an EMF whose header record
/// is complete and consistent with `size`; nothing for any other bytes.
std::optional<MetafileHeader> ReadMetafileHeader(const std::uint8_t* bytes, std::size_t size);

} // namespace picture
