#pragma once
// Texts cameras and phones write into a picture's description field on their
// own: their brand, their model, a hash. Such a text is no caption.

#include <span>
#include <string_view>

namespace platform {

/// One known placeholder and the devices that write it.
struct CameraPlaceholderText {
    std::string_view text;
    std::string_view writtenBy;
};

/// The known placeholders, compared without regard to letter case or blanks
/// at either end.
std::span<const CameraPlaceholderText> CameraPlaceholders();

/// True when `text` says nothing about the picture: only blanks, a known
/// placeholder, the camera's own `make` or `model` (or both), or a bare hex
/// hash. Anything else, however short, is the photographer's.
bool IsCameraPlaceholder(std::string_view text, std::string_view make, std::string_view model);

} // namespace platform
