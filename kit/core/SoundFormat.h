#pragma once
// Which sound format a file name promises and which its first bytes are.
// Outputs copy a show's sounds as they are: a file named key.wav must be a
// WAVE before it leaves the machine, whatever it links to.

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

enum class SoundFormat {
    None, ///< not a sound name, or bytes of no known sound
    Wave,
    Mpeg, ///< MPEG audio (MP1/MP2/MP3), with or without an ID3 tag
    Midi,
    RiffMidi, ///< RIFF RMID
    Ogg,
    Flac,
    Mp4Audio,
};

/// How many leading bytes SniffSoundFormat looks at.
inline constexpr std::size_t kSoundSniffBytes = 12;

/// The format the extension of `name` stands for; None for other names.
SoundFormat SoundFormatOfName(std::string_view name);
/// The format of a file starting with `head`; None when it is no sound we know.
SoundFormat SniffSoundFormat(std::string_view head);
/// True when the bytes `head` are the sound format `name` says.
bool SoundBytesMatchName(std::string_view name, std::string_view head);
/// SoundBytesMatchName on the first bytes of the file at `path`.
bool SoundFileMatchesName(const std::string& path);

} // namespace kit
