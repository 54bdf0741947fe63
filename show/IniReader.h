#pragma once
// Reads initialisation files the way the settings of early show versions were
// read on their home system: sections and keys match ignoring case, the first
// occurrence wins, strings are cut to the caller's buffer size, integers come
// from leading digits.

#include <map>
#include <string>
#include <string_view>

namespace show {

class IniReader {
public:
    /// Parses `text`; lines may end in CR LF or LF.
    explicit IniReader(std::string_view text);
    /// Reads and parses the file at `path`; a file that cannot be read gives no values.
    static IniReader FromFile(const std::string& path);

    bool Has(std::string_view section, std::string_view key) const;
    /// The value, cut to `limit` - 1 characters as a buffer of `limit` characters holds it.
    std::string GetString(std::string_view section, std::string_view key, std::string_view fallback,
                          std::size_t limit = 256) const;
    /// Leading digits with optional sign; `fallback` when the key is missing.
    int GetInt(std::string_view section, std::string_view key, int fallback) const;

private:
    std::map<std::string, std::string> values_; // "SECTION\nKEY" in upper case
};

} // namespace show
