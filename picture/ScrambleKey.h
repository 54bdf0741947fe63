#pragma once
// The text the scrambler key is made from. Every program of the suite reads it
// from the same per-user setting, so a site may use its own key; without the
// setting the built-in text is in force and files stay readable everywhere.

#include <string>

namespace picture {

/// SETTINGS/SCRAMBLE_KEY of the shared profile "Glimm", or the built-in text
/// when the value is missing or empty. Only the first 49 bytes count.
std::string ScrambleKeyText();

} // namespace picture
