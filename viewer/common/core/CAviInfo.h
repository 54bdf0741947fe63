#pragma once
// Facts about a video read from the first bytes of its file: AVI headers at the
// fixed positions common AVI writers use, and the size from an MPEG-1 sequence
// header. The reader deliberately does not walk the RIFF tree: files made
// with other layouts are reported as unknown rather than guessed at. Today's
// clips (MP4, MOV, M4V, MKV, WebM, by their whole extension) are described by
// their containers' track boxes instead (`ClipReader`).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

class CAviInfo {
public:
    static constexpr std::size_t kHeaderSize = 244;
    static constexpr std::size_t kMpegSize = 8;
    /// MPEG frames must be smaller than this to be accepted.
    static constexpr unsigned kMaxMpegWidth = 1024;
    static constexpr unsigned kMaxMpegHeight = 768;

    /// Reads the start of the file; true when it is an AVI of the expected
    /// layout, an MPEG stream of a plausible size or a clip whose container
    /// describes a picture track (chosen by the name).
    bool ReadFile(const std::string& path);
    /// Parses `headerBytes` as an AVI header; sets the facts or the error text.
    bool ParseHeader();
    /// Frame size of a video file, read with a fresh reader each time.
    static bool GetVideoSize(const std::string& path, std::uint16_t& width, std::uint16_t& height);

    /// Display text for a compression: the short code and the codec's name
    /// for the codecs every Windows system had; `text` unchanged otherwise.
    static std::string CodecDisplayName(const std::string& text);
    /// Compression text from the header's compression code and stream handler.
    static std::string CompressionText(std::string_view compressionCode,
                                       std::string_view handlerCode);

    std::array<unsigned char, kHeaderSize> headerBytes{};
    std::array<unsigned char, kMpegSize> mpegBytes{};
    std::string fileName; ///< set by the info command only
    std::string compression;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t streams = 0;
    std::uint16_t frames = 0;
    std::uint16_t rate = 0;
    std::uint16_t colourDepth = 0;
    std::string error;
    bool valid = false;
    std::string codec;
    /// The clip's container ("MP4", "WebM", ...); empty for AVI and MPEG.
    std::string container;

private:
    bool ReadMpeg();
    bool ReadClip(const std::string& path);
    bool HeaderBeginsWith(std::size_t offset, std::string_view name) const;
    std::uint32_t HeaderU32(std::size_t offset) const;
    std::uint16_t HeaderU16(std::size_t offset) const;
    std::string_view HeaderCode(std::size_t offset) const;
};

} // namespace common
