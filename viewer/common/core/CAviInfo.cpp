#include "viewer/common/core/CAviInfo.h"

#include "viewer/common/core/ClipReader.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"

#include <algorithm>
#include <fstream>
#include <utility>

namespace common {
namespace {

// Where the reader expects each piece of an AVI header.
constexpr std::size_t kTotalFramesAt = 48;
constexpr std::size_t kStreamsAt = 56;
constexpr std::size_t kHandlerAt = 112;
constexpr std::size_t kScaleAt = 128;
constexpr std::size_t kRateAt = 132;
constexpr std::size_t kWidthAt = 176;
constexpr std::size_t kHeightAt = 180;
constexpr std::size_t kBitCountAt = 186;
constexpr std::size_t kCompressionAt = 188;

struct ChunkName {
    std::size_t offset;
    const char* name;
};

// Tested in this order; the first mismatch decides.
constexpr ChunkName kExpectedNames[] = {
    {0, "RIFF"},  {8, "AVI"},   {12, "LIST"},  {20, "hdrl"},  {24, "avi"},
    {88, "LIST"}, {96, "strl"}, {100, "strh"}, {164, "strf"},
};

const std::pair<const char*, const char*> kCodecNames[] = {
    {"cvid", "CVID; Cinepak Codec Radius Inc."}, {"iv31", "IV31; Indeo Codec R3.1 by Intel"},
    {"iv32", "IV32; Indeo Codec R3.2 by Intel"}, {"iv50", "IV50; Indeo Codec 5.10 by Intel"},
    {"rle", "RLE; Microsoft RLE Codec"},         {"cram", "CRAM; Microsoft Video 1"},
};

// Reads exactly `size` bytes; a shorter file is not a video of that kind.
bool ReadStart(const std::string& path, unsigned char* into, std::size_t size) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

// The name tests look for ".avi" / ".mpeg" anywhere but at the very start,
// so "clip.avi.bak" counts as AVI and a hidden file ".avi" does not.
bool NameMentions(const std::string& lowerPath, std::string_view what) {
    return lowerPath.size() > 1 && lowerPath.find(what, 1) != std::string::npos;
}

} // namespace

bool CAviInfo::ReadFile(const std::string& path) {
    // Opening a FIFO named like a video would wait for a writer forever.
    if (!kit::IsRegularFile(path))
        return false;
    if (ClipReader::Handles(path))
        return ReadClip(path);
    const std::string lower = kit::AsciiLower(path);
    if (NameMentions(lower, ".avi")) {
        if (!ReadStart(path, headerBytes.data(), headerBytes.size()))
            return false;
        return ParseHeader();
    }
    if (NameMentions(lower, ".mpeg")) {
        if (!ReadStart(path, mpegBytes.data(), mpegBytes.size()))
            return false;
        return ReadMpeg();
    }
    return false;
}

bool CAviInfo::ReadClip(const std::string& path) {
    ClipFacts facts;
    valid = ClipReader::Read(path, facts, error);
    if (!valid)
        return false;
    // The window's fields are 16 bits wide, as the AVI header's were read.
    auto narrow = [](std::uint64_t value) {
        return static_cast<std::uint16_t>(std::min<std::uint64_t>(value, 0xFFFF));
    };
    container = facts.container;
    codec = compression = facts.codec;
    width = narrow(facts.width);
    height = narrow(facts.height);
    streams = narrow(facts.streams);
    frames = narrow(facts.frames);
    rate = facts.rate > 0 && facts.rate < 0xFFFF
               ? narrow(static_cast<std::uint64_t>(facts.rate + 0.5))
               : 0;
    colourDepth = narrow(facts.colourDepth);
    if (width == 0 || height == 0) {
        // Without a frame size the window has nothing to place.
        error = "The clip does not say its picture size";
        valid = false;
    }
    return valid;
}

bool CAviInfo::ReadMpeg() {
    // Bytes 4 to 6 of a sequence header: 12 bits width, 12 bits height.
    const unsigned b4 = mpegBytes[4];
    const unsigned b5 = mpegBytes[5];
    const unsigned b6 = mpegBytes[6];
    width = static_cast<std::uint16_t>((b4 << 4) | (b5 >> 4));
    height = static_cast<std::uint16_t>(((b5 & 0x0Fu) << 8) | b6);
    return width > 0 && width < kMaxMpegWidth && height > 0 && height < kMaxMpegHeight;
}

bool CAviInfo::ParseHeader() {
    for (const auto& expected : kExpectedNames) {
        if (!HeaderBeginsWith(expected.offset, expected.name)) {
            error = "Unknown file header";
            valid = false;
            return false;
        }
    }
    std::string text = CompressionText(HeaderCode(kCompressionAt), HeaderCode(kHandlerAt));
    text = CodecDisplayName(text);
    codec = text;
    compression = text;
    width = static_cast<std::uint16_t>(HeaderU32(kWidthAt));
    height = static_cast<std::uint16_t>(HeaderU32(kHeightAt));
    streams = static_cast<std::uint16_t>(HeaderU32(kStreamsAt));
    frames = static_cast<std::uint16_t>(HeaderU32(kTotalFramesAt));
    // A writer that leaves the scale at 0 gives no usable rate; report 0 rather
    // than dividing by it.
    const std::uint32_t scale = HeaderU32(kScaleAt);
    rate = scale == 0 ? 0 : static_cast<std::uint16_t>(HeaderU32(kRateAt) / scale);
    colourDepth = HeaderU16(kBitCountAt);
    valid = true;
    return true;
}

bool CAviInfo::GetVideoSize(const std::string& path, std::uint16_t& width, std::uint16_t& height) {
    CAviInfo info;
    if (!info.ReadFile(path))
        return false;
    width = info.width;
    height = info.height;
    return true;
}

std::string CAviInfo::CompressionText(std::string_view compressionCode,
                                      std::string_view handlerCode) {
    const auto k = compressionCode.empty() ? 0u : static_cast<unsigned char>(compressionCode[0]);
    const auto h = handlerCode.empty() ? 0u : static_cast<unsigned char>(handlerCode[0]);
    if (k == 0)
        return h == 0 ? "Uncompressed" : "Unknown";
    if (k == 1)
        return "RLE";
    if (k >= 48 && k <= 127)
        return std::string(compressionCode.substr(0, 4));
    return std::string(handlerCode.substr(0, 4));
}

std::string CAviInfo::CodecDisplayName(const std::string& text) {
    if (text.empty())
        return text;
    const std::string lower = kit::AsciiLower(text);
    for (const auto& [code, name] : kCodecNames) {
        if (kit::StartsWith(lower, code))
            return name;
    }
    return text;
}

bool CAviInfo::HeaderBeginsWith(std::size_t offset, std::string_view name) const {
    // The text at the offset runs to the next zero byte (or the end of the
    // bytes we hold); letter case does not matter.
    std::string text;
    for (std::size_t i = offset; i < headerBytes.size() && headerBytes[i] != 0; ++i)
        text.push_back(static_cast<char>(headerBytes[i]));
    return kit::StartsWith(kit::AsciiUpper(text), kit::AsciiUpper(name));
}

std::uint32_t CAviInfo::HeaderU32(std::size_t offset) const {
    return static_cast<std::uint32_t>(headerBytes[offset]) |
           static_cast<std::uint32_t>(headerBytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(headerBytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(headerBytes[offset + 3]) << 24;
}

std::uint16_t CAviInfo::HeaderU16(std::size_t offset) const {
    return static_cast<std::uint16_t>(headerBytes[offset] | headerBytes[offset + 1] << 8);
}

std::string_view CAviInfo::HeaderCode(std::size_t offset) const {
    // A four-character code; a zero byte ends it early.
    const auto* start = reinterpret_cast<const char*>(headerBytes.data() + offset);
    std::size_t length = 0;
    while (length < 4 && start[length] != 0)
        ++length;
    return {start, length};
}

} // namespace common
