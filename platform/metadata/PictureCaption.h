#pragma once
// The caption a camera or photo manager stored inside a picture, read with
// libexiv2: XMP dc:description, IPTC Caption-Abstract, EXIF ImageDescription
// or EXIF UserComment, the first that holds text the camera did not write
// on its own (see CameraPlaceholder.h). No Qt: the command-line
// tool and the show window's reading thread share it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

/// Longest caption handed out, in bytes; a crafted file cannot make more.
inline constexpr std::size_t kMaxCaptionBytes = 4000;

/// The caption of the picture file at `path`; empty when it has none, its
/// metadata cannot be read or it is no picture libexiv2 knows. Never throws.
std::string ReadPictureCaption(const std::string& path);
/// The same for picture bytes in memory (a protected picture after reading).
std::string ReadPictureCaption(const std::uint8_t* bytes, std::size_t size);

/// The text as a caption: blanks and zero bytes trimmed at both ends, zero
/// bytes inside removed, at most kMaxCaptionBytes without cutting a UTF-8
/// character in two.
std::string CleanCaption(std::string text);

} // namespace platform
