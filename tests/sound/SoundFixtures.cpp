/*
 * Makes short tone files on disk and measures recordings, mostly by handing a command line to the
 * shell. The ending of the path picks the route: .mid is built in memory and written directly, a
 * small table sends other endings to ffmpeg, and whatever remains goes to sox. The measuring side
 * runs sox through a pipe and picks one number out of the text it prints.
 */
#include "tests/sound/SoundFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

namespace testing_support {
namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Writes the most significant byte first, as MIDI chunk lengths need: 300 goes out as 00 00 01 2C.
void PutLength(std::vector<unsigned char>& out, unsigned length) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(length >> shift));
}

// Format 0, 96 ticks per quarter at 120 beats a minute: 192 ticks a second.
bool MakeMidi(const std::string& path, int seconds) {
    const unsigned ticks = 192u * static_cast<unsigned>(seconds);
    std::vector<unsigned char> track = {
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, // tempo 500000 us per quarter
        0x00, 0xC0, 0x13,                         // church organ: holds its level
        0x00, 0x90, 0x45, 0x7F,                   // A4 on
        0x00, 0x90, 0x49, 0x7F,                   // C#5 on
    };
    // Delta time as a variable-length quantity.
    std::vector<unsigned char> delta;
    // Takes seven bits a turn from the low end and inserts each group in front, so the first group
    // made ends up last and is the one without the 0x80 continuation bit. Two seconds are 384
    // ticks: the low bits give 00, then 384 >> 7 = 3 gives 83, so the bytes are 83 00. The exit
    // test follows the insert, so zero ticks still yield one byte.
    for (unsigned v = ticks;; v >>= 7) {
        delta.insert(delta.begin(),
                     static_cast<unsigned char>((v & 0x7F) | (delta.empty() ? 0 : 0x80)));
        if (v < 0x80)
            break;
    }
    track.insert(track.end(), delta.begin(), delta.end());
    // The delta just added belongs to the first note-off. The second follows at delta 0, so both
    // notes end together, and FF 2F 00 closes the track.
    for (unsigned char b : {0x80, 0x45, 0x40, 0x00, 0x80, 0x49, 0x40, 0x00, 0xFF, 0x2F, 0x00})
        track.push_back(b);

    std::vector<unsigned char> file = {'M', 'T', 'h', 'd', 0,  0,   0,   6,   0,
                                       0,   0,   1,   0,   96, 'M', 'T', 'r', 'k'};
    // The length counts the events alone, so it can be written only once the track is complete.
    PutLength(file, static_cast<unsigned>(track.size()));
    file.insert(file.end(), track.begin(), track.end());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

} // namespace

std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[512];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    // A non-zero exit status discards what was read, so callers cannot tell a failed command from
    // one that printed nothing.
    if (::pclose(pipe) != 0)
        return {};
    return output;
}

bool MakeSound(const std::string& path, int seconds) {
    const std::string length = std::to_string(seconds);
    std::string command;
    if (EndsWith(path, ".mid"))
        return MakeMidi(path, seconds);
    // sox writes neither MP2, Opus nor AAC; ffmpeg makes those and the other
    // compressed endings, each with the codec its name stands for.
    const std::pair<const char*, const char*> kFfmpegCodecs[] = {
        {".mp2", "mp2 -b:a 192k"}, {".ogg", "libvorbis"}, {".opus", "libopus"},
        {".flac", "flac"},         {".m4a", "aac"},
    };
    for (const auto& [ending, codec] : kFfmpegCodecs)
        if (EndsWith(path, ending))
            command = "ffmpeg -v error -y -f lavfi -i sine=frequency=440:duration=" + length +
                      " -ac 2 -c:a " + codec + " '" + path + "'";
    // Still empty means that no table entry matched, which leaves .wav, .mp3 and unknown endings
    // to sox.
    if (command.empty())
        command = "sox -n -r 44100 -c 2 '" + path + "' synth " + length + " sine 440 vol 0.5";
    return std::system((command + " 2>&1").c_str()) == 0;
}

double RmsAmplitude(const std::string& path) {
    // sox prints its statistics on standard error.
    const std::string stats = RunCommand("sox '" + path + "' -n stat 2>&1");
    // The blanks are part of the match and must equal sox's own column layout. When sox fails, the
    // text is empty and the key is not found; -1 cannot be mistaken for a reading, as an RMS value
    // is never negative.
    const std::string key = "RMS     amplitude:";
    const size_t at = stats.find(key);
    if (at == std::string::npos)
        return -1;
    return std::atof(stats.c_str() + at + key.size());
}

} // namespace testing_support
