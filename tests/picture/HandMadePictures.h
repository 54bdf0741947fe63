#pragma once
// Picture files built byte by byte, for shapes no Debian tool writes on
// demand: icons with several sizes, bitmaps without their file header, JPEG
// headers that claim another size.

#include <QColor>
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

namespace picture_test {

class LittleEndian {
public:
    void U8(std::uint32_t v) { bytes.push_back(static_cast<std::uint8_t>(v)); }
    void U16(std::uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(v);
        U16(v >> 16);
    }
    std::vector<std::uint8_t> bytes;
};

/// An info header (40 bytes) and the rows of `image`: 24 bits, or 32 bits with
/// BITFIELDS masks as the clipboard writes them. `statedHeight` is the height the
/// header states (icons state twice theirs, counting the mask).
inline void InfoHeaderAndRows(LittleEndian& out, const QImage& image, int bits, bool topDown,
                              int statedHeight, bool masks) {
    out.U32(40);
    out.U32(static_cast<std::uint32_t>(image.width()));
    out.U32(static_cast<std::uint32_t>(topDown ? -statedHeight : statedHeight));
    out.U16(1);
    out.U16(static_cast<std::uint32_t>(bits));
    out.U32(masks ? 3 : 0);
    for (int i = 0; i < 5; ++i)
        out.U32(0);
    if (masks) {
        out.U32(0x00FF0000);
        out.U32(0x0000FF00);
        out.U32(0x000000FF);
    }
    const int stride = (image.width() * bits + 31) / 32 * 4;
    for (int row = 0; row < image.height(); ++row) {
        const int y = topDown ? row : image.height() - 1 - row;
        int written = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            out.U8(static_cast<std::uint32_t>(c.blue()));
            out.U8(static_cast<std::uint32_t>(c.green()));
            out.U8(static_cast<std::uint32_t>(c.red()));
            written += 3;
            if (bits == 32) {
                out.U8(255);
                ++written;
            }
        }
        for (; written < stride; ++written)
            out.U8(0);
    }
}

/// A bitmap without its file header: the info header comes first.
inline std::vector<std::uint8_t> HeaderlessDib(const QImage& image, int bits, bool topDown) {
    LittleEndian out;
    InfoHeaderAndRows(out, image, bits, topDown, image.height(), bits == 32);
    return out.bytes;
}

struct IconPart {
    int side;
    QColor colour;
};

/// An icon file with one square 32-bit entry per part, in the order given.
inline std::vector<std::uint8_t> IconFile(const std::vector<IconPart>& parts) {
    std::vector<std::vector<std::uint8_t>> images;
    for (const IconPart& part : parts) {
        QImage image(part.side, part.side, QImage::Format_RGB32);
        image.fill(part.colour);
        LittleEndian entry;
        InfoHeaderAndRows(entry, image, 32, false, part.side * 2, false);
        // The AND mask: all zero, every pixel opaque.
        const int maskStride = (part.side + 31) / 32 * 4;
        entry.bytes.resize(entry.bytes.size() + static_cast<std::size_t>(maskStride * part.side));
        images.push_back(entry.bytes);
    }
    LittleEndian out;
    out.U16(0);
    out.U16(1);
    out.U16(static_cast<std::uint32_t>(parts.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out.U8(static_cast<std::uint32_t>(parts[i].side % 256));
        out.U8(static_cast<std::uint32_t>(parts[i].side % 256));
        out.U8(0);
        out.U8(0);
        out.U16(1);
        out.U16(32);
        out.U32(static_cast<std::uint32_t>(images[i].size()));
        out.U32(offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images)
        out.bytes.insert(out.bytes.end(), image.begin(), image.end());
    return out.bytes;
}

/// `jpeg` with its frame header claiming `width` x `height`.
inline std::vector<std::uint8_t> JpegClaiming(std::vector<std::uint8_t> jpeg, int width,
                                              int height) {
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            break;
        }
    }
    return jpeg;
}

inline std::string AsString(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

} // namespace picture_test
