#pragma once
// Camera photos carry a small preview of themselves in their EXIF block.
// Reading that instead of decoding millions of pixels makes a thumbnail in a
// fraction of the time, but only when the preview shows the same picture: a
// camera's 160 x 120 preview of a 3:2 photo has black bars, and some editors
// rotate a photo without touching its preview.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace authoring {

/// What the start of a JPEG file says about it.
struct JpegHeader {
    int width = 0; ///< the frame as stored, before the orientation
    int height = 0;
    int orientation = 1; ///< EXIF orientation 1 to 8; 1 when absent or unknown
    /// The embedded preview's bytes within the bytes read; length 0 for none.
    std::size_t previewOffset = 0;
    std::size_t previewLength = 0;
};

/// Walks the markers of a JPEG up to its frame header. Nothing when the bytes
/// are no JPEG or end before the frame header.
std::optional<JpegHeader> ReadJpegHeader(const std::uint8_t* bytes, std::size_t size);

/// The preview stands in for the picture when it is at least `box` pixels on
/// its long side (or the picture itself is smaller) and its sides have the
/// picture's ratio within 2 % once both are upright. Sizes are as stored;
/// `orientation` applies to both.
bool UseEmbeddedPreview(int pictureWidth, int pictureHeight, int previewWidth, int previewHeight,
                        int orientation, int box = 88);

} // namespace authoring
