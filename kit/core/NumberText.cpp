/*
 * Parses strictly: blanks are trimmed, one sign is allowed, and leftover characters, overflow or
 * an out-of-range value give nothing.
 */
#include "kit/core/NumberText.h"

#include <charconv>

namespace kit {

std::optional<int> ParseIntInRange(std::string_view text, int min, int max) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // from_chars rejects a leading '+', so it is removed here; "+-5" must be refused first or it
    // would parse as -5.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace kit
