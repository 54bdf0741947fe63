#pragma once
// Byte-wise text helpers. Show files are 8-bit text from a system whose case
// conversion only touches A-Z / a-z; checksums depend on that, so nothing here
// may follow the locale.

#include <string>
#include <string_view>

namespace kit {

char AsciiUpper(char c);
char AsciiLower(char c);
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// Orders the way the Windows file system lists names: ASCII upper case first, then bytes.
bool LessIgnoreCase(std::string_view a, std::string_view b);
bool StartsWith(std::string_view text, std::string_view prefix);

/// Integer from leading digits with optional sign, as the C runtime's atoi does
/// (leading blanks skipped, no digits give 0, overflow clamps).
int LeadingInt(std::string_view text);

/// Replaces every occurrence of `from` by `to`.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace kit
