#pragma once
// A JPEG decoder fills a cut-off file with grey and calls it a picture. A
// picture that arrived only in part (broken copy, interrupted download) must
// fail to load instead, so the structure is walked up to its end marker first.

#include <cstddef>
#include <cstdint>

namespace picture {

/// True when the bytes hold a JPEG stream from its start marker to its end
/// marker (anything after the end marker is ignored).
bool IsCompleteJpeg(const std::uint8_t* bytes, std::size_t size);

} // namespace picture
