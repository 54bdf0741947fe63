/*
 * Builds, recognises and splits the pseudo-paths of built-in pictures, all by one shared prefix
 * that tells them from file paths.
 */
#include "picture/core/BuiltInPicturePath.h"

#include "kit/core/Ascii.h"
#include "kit/core/Messages.h"

namespace picture {

std::string BuiltInPicturePath(int number, std::string_view type) {
    std::string path(kBuiltInPicturePrefix);
    path += kit::Printf("%05d:", number);
    path += type;
    return path;
}

bool IsBuiltInPicturePath(std::string_view path) {
    return path.starts_with(kBuiltInPicturePrefix);
}

std::optional<BuiltInPicture> ParseBuiltInPicturePath(std::string_view path) {
    if (!IsBuiltInPicturePath(path))
        return std::nullopt;
    const std::string_view rest = path.substr(kBuiltInPicturePrefix.size());
    const std::string_view number = rest.substr(0, 5);
    // In "00042:JPEG" the digits fill positions 0 to 4 and the separator position 5, so the type
    // starts at 6.
    const std::string_view type = rest.size() > 6 ? rest.substr(6) : std::string_view{};
    if (number.empty() || type.empty())
        return std::nullopt;
    return BuiltInPicture{kit::LeadingInt(number), std::string(type)};
}

} // namespace picture
