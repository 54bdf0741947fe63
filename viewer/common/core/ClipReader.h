#pragma once
// Facts about today's clips read from their containers: MP4, MOV and M4V (ISO
// base media boxes) and MKV and WebM (Matroska elements). Only the boxes and
// elements that describe the tracks are read, each within a size bound, so a
// clip whose index sits at its end costs a few seeks, not a read of the whole
// file; the media data itself is never touched.

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace common {

struct ClipFacts {
    std::string container; ///< "MP4", "QuickTime", "Matroska" or "WebM"
    std::string codec;     ///< the first video track's codec, named for people
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned streams = 0;     ///< video and sound tracks
    std::uint64_t frames = 0; ///< 0 when the container does not say
    double rate = 0;          ///< frames a second; 0 when unknown
    unsigned colourDepth = 0; ///< 0 when the container does not say
};

class ClipReader {
public:
    /// True when the name's whole extension is a clip container this reader knows.
    static bool Handles(std::string_view path);
    /// Reads the facts of the file at `path`; false with `error` set otherwise.
    static bool Read(const std::string& path, ClipFacts& facts, std::string& error);
    /// The same over a stream of `size` bytes (tests and fuzzing use it).
    static bool Read(std::istream& in, std::uint64_t size, ClipFacts& facts, std::string& error);
    /// A person's name for a codec code: "avc1" or "V_MPEG4/ISO/AVC" is "H.264".
    static std::string CodecName(std::string_view code);
};

} // namespace common
