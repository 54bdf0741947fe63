#pragma once
// Numbers of the texts the show wizard shows (Montarra's string table).

namespace authoring::wizard_string {

inline constexpr int kInvalidProjectPath = 134;
inline constexpr int kSelectProjectFolder = 184;
inline constexpr int kProjectFolderPrompt = 185;
inline constexpr int kRootNotAllowed = 187;
inline constexpr int kAutorunExists = 207;
inline constexpr int kNotSaved = 208;
inline constexpr int kNoImageSource = 209;
inline constexpr int kInvalidImageSource = 210;
inline constexpr int kIntegerRange = 61714;

} // namespace authoring::wizard_string
