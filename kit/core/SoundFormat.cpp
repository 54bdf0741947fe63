/*
 * Judges a sound file twice, by the extension of its name and by its first bytes, and accepts it
 * only when both give the same format. SoundFormatOfName looks the extension up in a table,
 * SniffSoundFormat compares signatures at fixed offsets, and SoundBytesMatchName joins the two.
 * SoundFileMatchesName feeds them from disk, reading no more than kSoundSniffBytes.
 */
#include "kit/core/SoundFormat.h"

#include "kit/core/Ascii.h"
#include "kit/core/FileBytes.h"
#include "kit/core/ShowPath.h"

#include <array>
#include <cstdint>

namespace kit {
namespace {

struct Extension {
    // Lower case and with its dot, because SoundFormatOfName compares it with the lowered end of
    // the name.
    std::string_view text;
    SoundFormat format;
};

// More formats get a line here and a case in SniffSoundFormat.
constexpr std::array<Extension, 12> kExtensions = {{
    {".wav", SoundFormat::Wave},
    {".mp3", SoundFormat::Mpeg},
    {".mp2", SoundFormat::Mpeg},
    {".mpa", SoundFormat::Mpeg},
    {".mid", SoundFormat::Midi},
    {".midi", SoundFormat::Midi},
    {".rmi", SoundFormat::RiffMidi},
    {".ogg", SoundFormat::Ogg},
    {".oga", SoundFormat::Ogg},
    {".opus", SoundFormat::Ogg},
    {".flac", SoundFormat::Flac},
    {".m4a", SoundFormat::Mp4Audio},
}};

bool At(std::string_view head, std::size_t offset, std::string_view text) {
    // The size test must come first: compare throws when the offset lies past the end of a short
    // head.
    return head.size() >= offset + text.size() && head.compare(offset, text.size(), text) == 0;
}

// An MPEG audio frame header: 11 sync bits, then a version, layer, bit rate
// and sample rate that are not the reserved values.
bool IsMpegFrame(std::string_view head) {
    if (head.size() < 4)
        return false;
    // Plain char may be signed, and then 0xFF would read as -1 and never equal 0xFF; the casts
    // keep the bytes at 0 to 255. For example FF FB 90 passes: the sync bits are set, version is
    // 3, layer 1, bit rate 9 and sample rate 0.
    const auto b1 = static_cast<std::uint8_t>(head[1]);
    const auto b2 = static_cast<std::uint8_t>(head[2]);
    return static_cast<std::uint8_t>(head[0]) == 0xFF && (b1 & 0xE0) == 0xE0 &&
           ((b1 >> 3) & 3) != 1 && ((b1 >> 1) & 3) != 0 && (b2 >> 4) != 0xF && ((b2 >> 2) & 3) != 3;
}

} // namespace

SoundFormat SoundFormatOfName(std::string_view name) {
    const std::string file = AsciiLower(FileNameOf(name));
    const std::size_t dot = file.find_last_of('.');
    // A dot in first place starts a hidden name, not an extension: ".wav" has no format, while
    // "a.b.WAV" is Wave.
    if (dot == std::string::npos || dot == 0)
        return SoundFormat::None;
    const std::string_view extension = std::string_view(file).substr(dot);
    for (const Extension& known : kExtensions)
        if (known.text == extension)
            return known.format;
    return SoundFormat::None;
}

SoundFormat SniffSoundFormat(std::string_view head) {
    // RIFF is a shared container, so the type at offset 8 decides, and a head under 12 bytes
    // matches neither form.
    if (At(head, 0, "RIFF") && At(head, 8, "WAVE"))
        return SoundFormat::Wave;
    if (At(head, 0, "RIFF") && At(head, 8, "RMID"))
        return SoundFormat::RiffMidi;
    if (At(head, 0, "ID3") || IsMpegFrame(head))
        return SoundFormat::Mpeg;
    if (At(head, 0, "MThd"))
        return SoundFormat::Midi;
    if (At(head, 0, "OggS"))
        return SoundFormat::Ogg;
    if (At(head, 0, "fLaC"))
        return SoundFormat::Flac;
    if (At(head, 4, "ftyp"))
        return SoundFormat::Mp4Audio;
    return SoundFormat::None;
}

bool SoundBytesMatchName(std::string_view name, std::string_view head) {
    const SoundFormat named = SoundFormatOfName(name);
    // Without the test for None, an unknown extension over unknown bytes would count as a match.
    return named != SoundFormat::None && SniffSoundFormat(head) == named;
}

bool SoundFileMatchesName(const std::string& path) {
    std::string head;
    if (!IsRegularFile(path) || !ReadFileStart(path, kSoundSniffBytes, head))
        return false;
    return SoundBytesMatchName(path, head);
}

} // namespace kit
