#include "picture/core/JpegCheck.h"

#include <cstring>

namespace picture {
namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;

bool IsRestart(std::uint8_t code) {
    return code >= 0xD0 && code <= 0xD7;
}

/// Segments libjpeg skips without reading them (application data, comments,
/// the line count). A length below 2 there is read as the two length bytes
/// alone, and decoding goes on; any other segment with such a length stops
/// libjpeg with "bogus marker length", so it stays refused here.
bool IsSkippedSegment(std::uint8_t code) {
    constexpr std::uint8_t kFirstApp = 0xE0;
    constexpr std::uint8_t kLastApp = 0xEF;
    constexpr std::uint8_t kComment = 0xFE;
    constexpr std::uint8_t kLineCount = 0xDC;
    return (code >= kFirstApp && code <= kLastApp) || code == kComment || code == kLineCount;
}

/// Position of the marker that ends the entropy-coded data starting at `pos`.
std::size_t SkipScanData(const std::uint8_t* bytes, std::size_t size, std::size_t pos) {
    while (pos < size) {
        const void* found = std::memchr(bytes + pos, kMarker, size - pos);
        // Returning size ends the caller's loop, so a scan cut off before its next marker counts
        // as incomplete.
        if (!found)
            return size;
        pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes);
        if (pos + 1 >= size)
            return size;
        const std::uint8_t next = bytes[pos + 1];
        // 0xFF00 is a stuffed data byte, 0xFFFF fill before a marker.
        if (next == 0x00 || IsRestart(next) || next == kMarker)
            pos += next == kMarker ? 1 : 2;
        else
            return pos;
    }
    return size;
}

} // namespace

bool IsCompleteJpeg(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size < 4 || bytes[0] != kMarker || bytes[1] != 0xD8)
        return false;
    std::size_t pos = 2;
    while (pos < size) {
        if (bytes[pos] != kMarker) {
            // Stray bytes between segments: decoders skip them, and so do we.
            const void* found = std::memchr(bytes + pos, kMarker, size - pos);
            if (!found)
                return false;
            pos = static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes);
        }
        while (pos < size && bytes[pos] == kMarker)
            ++pos;
        if (pos >= size)
            return false;
        const std::uint8_t code = bytes[pos++];
        if (code == kEndOfImage)
            return true;
        if (IsRestart(code) || code == 0x01)
            continue;
        if (pos + 2 > size)
            return false;
        std::size_t length = static_cast<std::size_t>(bytes[pos] << 8 | bytes[pos + 1]);
        if (length < 2 && IsSkippedSegment(code))
            length = 2;
        if (length < 2 || pos + length > size)
            return false;
        pos += length;
        if (code == kStartOfScan)
            pos = SkipScanData(bytes, size, pos);
    }
    return false;
}

} // namespace picture
