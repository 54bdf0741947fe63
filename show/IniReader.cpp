/*
 * Parses settings text once, in the constructor, into a flat map from section and key to value;
 * later lookups only search that map. MakeKey builds the map key both when storing and when
 * looking up, so the two sides match regardless of case and outer blanks. FromFile goes through
 * the same constructor with at most the first kMaxIniBytes of a file.
 */
#include "show/IniReader.h"

#include "kit/core/Ascii.h"
#include "kit/core/FileBytes.h"

namespace show {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The newline cannot occur in names parsed from a file, since lines are cut at it, so two
// different section and key pairs never share one map key.
std::string MakeKey(std::string_view section, std::string_view key) {
    return kit::AsciiUpper(Trim(section)) + "\n" + kit::AsciiUpper(Trim(key));
}

// Settings files are a few hundred bytes; anything past this is not one.
constexpr std::size_t kMaxIniBytes = 1 << 20;

} // namespace

IniReader::IniReader(std::string_view text) {
    std::string section;
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // Without a closing bracket the rest of the line is the name: "[Main" gives "Main".
            section = std::string(
                line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            inSection = true;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!inSection || eq == std::string_view::npos)
            continue;
        std::string_view value = Trim(line.substr(eq + 1));
        // Only one matching outer pair of quotes goes, and blanks inside it stay. The size test
        // keeps a lone quote character as the value.
        if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                                  (value.front() == '\'' && value.back() == '\'')))
            value = value.substr(1, value.size() - 2);
        // emplace leaves an existing key alone, which is what makes the first occurrence win.
        values_.emplace(MakeKey(section, line.substr(0, eq)), std::string(value));
    }
}

IniReader IniReader::FromFile(const std::string& path) {
    std::string text;
    kit::ReadFileStart(path, kMaxIniBytes, text);
    return IniReader(text);
}

bool IniReader::Has(std::string_view section, std::string_view key) const {
    return values_.count(MakeKey(section, key)) > 0;
}

std::string IniReader::GetString(std::string_view section, std::string_view key,
                                 std::string_view fallback, std::size_t limit) const {
    const auto it = values_.find(MakeKey(section, key));
    std::string value = it == values_.end() ? std::string(fallback) : it->second;
    // The cut applies to the fallback too. A limit of 0 means no cut, and 1 gives an empty string.
    if (limit > 0 && value.size() > limit - 1)
        value.resize(limit - 1);
    return value;
}

int IniReader::GetInt(std::string_view section, std::string_view key, int fallback) const {
    const auto it = values_.find(MakeKey(section, key));
    return it == values_.end() ? fallback : kit::LeadingInt(it->second);
}

} // namespace show
