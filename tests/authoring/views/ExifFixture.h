#pragma once
// Builds JPEG files with an EXIF block the way cameras write them: IFD0 with
// an orientation, IFD1 pointing at an embedded preview JPEG.

#include <cstdint>
#include <string>
#include <vector>

namespace views_test {

using Bytes = std::vector<std::uint8_t>;

/// The smallest JPEG structure the header reader walks: start marker, a
/// baseline frame header of `width` x `height`, end marker.
inline Bytes FrameOnly(int width, int height) {
    return {0xFF,
            0xD8,
            0xFF,
            0xC0,
            0x00,
            0x0B,
            0x08,
            static_cast<std::uint8_t>(height >> 8),
            static_cast<std::uint8_t>(height),
            static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(width),
            0x01,
            0x01,
            0x11,
            0x00,
            0xFF,
            0xD9};
}

/// An APP1 EXIF segment (big- or little-endian TIFF) holding `orientation`
/// (0: no tag) and, when not empty, `preview` as the IFD1 thumbnail.
inline Bytes ExifSegment(int orientation, const Bytes& preview, bool littleEndian = false) {
    Bytes tiff;
    auto u16 = [&](std::uint32_t v) {
        if (littleEndian) {
            tiff.push_back(static_cast<std::uint8_t>(v));
            tiff.push_back(static_cast<std::uint8_t>(v >> 8));
        } else {
            tiff.push_back(static_cast<std::uint8_t>(v >> 8));
            tiff.push_back(static_cast<std::uint8_t>(v));
        }
    };
    auto u32 = [&](std::uint32_t v) {
        if (littleEndian) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        } else {
            u16(v >> 16);
            u16(v & 0xFFFF);
        }
    };
    tiff.push_back(littleEndian ? 'I' : 'M');
    tiff.push_back(littleEndian ? 'I' : 'M');
    u16(42);
    u32(8);
    // IFD0: at most one entry.
    const std::uint32_t ifd0Entries = orientation ? 1 : 0;
    const std::uint32_t ifd1At = 8 + 2 + ifd0Entries * 12 + 4;
    u16(ifd0Entries);
    if (orientation) {
        u16(0x0112);
        u16(3);
        u32(1);
        u16(static_cast<std::uint32_t>(orientation));
        u16(0);
    }
    u32(preview.empty() ? 0 : ifd1At);
    if (!preview.empty()) {
        const std::uint32_t previewAt = ifd1At + 2 + 2 * 12 + 4;
        u16(2);
        u16(0x0201);
        u16(4);
        u32(1);
        u32(previewAt);
        u16(0x0202);
        u16(4);
        u32(1);
        u32(static_cast<std::uint32_t>(preview.size()));
        u32(0);
        tiff.insert(tiff.end(), preview.begin(), preview.end());
    }
    Bytes segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    // Byte by byte: GCC 12 warns wrongly about a range insert into a short vector.
    for (const std::uint8_t b : tiff)
        segment.push_back(b);
    const std::size_t length = segment.size() - 2;
    segment[2] = static_cast<std::uint8_t>(length >> 8);
    segment[3] = static_cast<std::uint8_t>(length);
    return segment;
}

/// `jpeg` with `segment` inserted right after its start marker.
inline Bytes WithSegment(const Bytes& jpeg, const Bytes& segment) {
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    out.reserve(jpeg.size() + segment.size());
    for (const std::uint8_t b : segment)
        out.push_back(b);
    for (std::size_t i = 2; i < jpeg.size(); ++i)
        out.push_back(jpeg[i]);
    return out;
}

inline std::string AsString(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace views_test
