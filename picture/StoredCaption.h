#pragma once
// The caption stored inside one of a show's pictures: a plain picture's own,
// a protected picture's after reading it. Used by the show window's info
// window and by montarra-cli.

#include <string>

namespace picture {

/// Empty for built-in pictures, pictures without a caption and protected
/// pictures that cannot be read with `password` and the key made from
/// `scrambleText`. Safe on any thread.
std::string StoredCaption(const std::string& path, const std::string& password,
                          const std::string& scrambleText);

} // namespace picture
