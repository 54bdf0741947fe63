#pragma once
// Sound files for the end-to-end tests, made on the spot: tones from sox
// (WAV, MP3) and ffmpeg (MP2), and a small MIDI file written byte by byte.

#include <string>

namespace testing_support {

/// A sine tone of `seconds` in the format the extension of `path` names
/// (.wav, .mp3, .mp2, .mid, .ogg, .opus, .flac, .m4a). False when the tool failed.
bool MakeSound(const std::string& path, int seconds);

/// Runs a command line; returns its standard output (empty on failure).
std::string RunCommand(const std::string& command);

/// sox's RMS amplitude of a recording; negative when sox could not read it.
double RmsAmplitude(const std::string& path);

} // namespace testing_support
