#pragma once
// Show files carry 8-bit text. Files made on Windows hold Windows-1252, files
// made here may hold UTF-8; these functions decide how a byte string is shown
// and how text typed by the user is stored.

#include <optional>
#include <string>
#include <string_view>

namespace kit {

bool IsValidUtf8(std::string_view bytes);
/// Every byte as its Windows-1252 character, in UTF-8. Undefined bytes map to U+FFFD.
std::string Cp1252ToUtf8(std::string_view bytes);
/// UTF-8 text as Windows-1252 bytes, or nothing when a character has no such byte.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

/// UTF-16 little-endian units as UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16LeToUtf8(std::string_view units);

/// Text from a show file as UTF-8 for display: valid UTF-8 as it is, anything else as Windows-1252.
std::string DecodeForDisplay(std::string_view bytes);
/// UTF-8 text as it is stored in a show file: Windows-1252 where every character fits, else UTF-8.
std::string EncodeForFile(std::string_view utf8);

} // namespace kit
