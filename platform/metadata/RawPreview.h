#pragma once
// The embedded preview of a camera RAW file, found by libexiv2: every RAW
// carries a JPEG the camera made, which is what a show needs to draw. No Qt.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct RawPreview {
    std::string bytes; ///< the preview file as stored, a JPEG mostly
    int width = 0;     ///< as stored, before orientation
    int height = 0;
    int orientation = 1; ///< the RAW's EXIF orientation, 1 to 8
};

/// The largest preview of the RAW file in `bytes` (CR2, CR3, NEF, ARW, DNG,
/// ORF, RW2, RAF, PEF); nothing when exiv2 reads no preview there.
std::optional<RawPreview> LargestRawPreview(const std::uint8_t* bytes, std::size_t count);

} // namespace platform
