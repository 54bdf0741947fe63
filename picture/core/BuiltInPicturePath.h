#pragma once
// The pseudo-path that names a picture built into the program: "RESSOURCE:",
// the resource number in five digits, a separator, then the resource type.
// Show code passes it wherever a picture file's path goes, so the empty-list
// picture and the About boxes' pictures load through CPicture::Load as files do.

#include <optional>
#include <string>
#include <string_view>

namespace picture {

/// What every pseudo-path starts with (exact case).
inline constexpr std::string_view kBuiltInPicturePrefix = "RESSOURCE:";

struct BuiltInPicture {
    int number = 0;
    std::string type;
    friend bool operator==(const BuiltInPicture&, const BuiltInPicture&) = default;
};

/// "RESSOURCE:%05d:%s" of `number` and `type`.
std::string BuiltInPicturePath(int number, std::string_view type);

/// True when `path` starts with the prefix, so no file of that name is looked for.
bool IsBuiltInPicturePath(std::string_view path);

/// The number (the five characters after the prefix) and the type (all after
/// the character that follows them, whatever it is) of a pseudo-path; nothing
/// when `path` is no pseudo-path or either part is empty.
std::optional<BuiltInPicture> ParseBuiltInPicturePath(std::string_view path);

} // namespace picture
