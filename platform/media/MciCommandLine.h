#pragma once
// One media command string taken apart: verb, device, then the words. Words
// in double quotes keep their blanks (file names).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MciCommandLine {
    std::string verb;   ///< lower case
    std::string device; ///< as written, quotes removed
    std::vector<std::string> words;

    /// Splits a command; words other than the device are lower-cased unless quoted.
    static MciCommandLine Parse(std::string_view command);

    /// True when `word` occurs among the words (already lower case).
    bool Has(std::string_view word) const;
    /// The word that follows `word`, if any.
    std::optional<std::string> After(std::string_view word) const;
    /// The first word not in `known` (values following a keyword are skipped
    /// when the keyword is listed in `withValue`); empty when all are known.
    std::string FirstUnknown(const std::vector<std::string_view>& known,
                             const std::vector<std::string_view>& withValue) const;
};

/// A whole unsigned decimal number, nothing else.
std::optional<unsigned long long> ParseMciNumber(std::string_view text);

} // namespace platform
