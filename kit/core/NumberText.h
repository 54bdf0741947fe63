#pragma once
// Whole numbers typed into number fields.

#include <optional>
#include <string_view>

namespace kit {

/// The value of `text` (blanks around it allowed, an optional sign, digits
/// only) when it lies in `min`..`max`; nothing otherwise.
std::optional<int> ParseIntInRange(std::string_view text, int min, int max);

} // namespace kit
