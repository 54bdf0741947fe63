#pragma once
// The GIF reader, like the JPEG one, fills a cut-off file with the background
// colour and calls it a picture. A picture that arrived only in part must fail
// to load instead, so the block structure is walked first.

#include <cstddef>
#include <cstdint>

namespace picture {

/// True when the bytes hold a GIF whose blocks are all whole and that holds at
/// least one image. The stream may end with its trailer, after the last
/// image's data without one (some encoders leave it out), or in bytes that
/// are no block at all after an image (readers stop there too).
bool IsCompleteGif(const std::uint8_t* bytes, std::size_t size);

} // namespace picture
