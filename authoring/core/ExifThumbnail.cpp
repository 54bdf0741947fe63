/*
 * Finds a JPEG's frame size, orientation and embedded preview in its leading bytes, and decides
 * whether that preview can replace the full picture. ReadJpegHeader steps from segment to segment
 * and passes the first Exif block to ReadExif, which reads it through TiffReader into the same
 * JpegHeader. Unusable EXIF data leaves the defaults in place and does not stop the walk. A result
 * comes only from the frame header, so EXIF data stored after it is not seen.
 */
#include "authoring/core/ExifThumbnail.h"

#include "authoring/core/ThumbnailGrid.h"
#include "picture/core/PictureGeometry.h"

#include <algorithm>
#include <cstring>

namespace authoring {
namespace {

/// Reads the TIFF structure inside an EXIF block, every offset checked
/// against the block's end.
class TiffReader {
public:
    TiffReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Must succeed before the other reads, because it sets the byte order they use. The eight
    // bytes hold the order mark, the number 42 and the first directory's offset.
    bool ReadByteOrder() {
        if (size_ < 8)
            return false;
        if (data_[0] == 'I' && data_[1] == 'I')
            little_ = true;
        else if (data_[0] == 'M' && data_[1] == 'M')
            little_ = false;
        else
            return false;
        return U16(2) == 42;
    }

    // Subtracting from the size avoids a sum that could wrap. With size 100 and offset 90, ten
    // bytes remain, so a length of 0xFFFFFFFF fails.
    bool InRange(std::size_t offset, std::size_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }

    std::uint32_t U16(std::size_t at) const {
        if (!InRange(at, 2))
            return 0;
        return little_ ? data_[at] | data_[at + 1] << 8 : data_[at] << 8 | data_[at + 1];
    }

    std::uint32_t U32(std::size_t at) const {
        if (!InRange(at, 4))
            return 0;
        // U16 returns an unsigned 32-bit value, so shifting a half by 16 cannot overflow a signed
        // int.
        return little_ ? U16(at) | U16(at + 2) << 16 : U16(at) << 16 | U16(at + 2);
    }

    /// Calls `visit(tag, type, valueAt)` for each entry of the directory at
    /// `offset`; returns the next directory's offset (0 for none).
    template <typename Visit> std::uint32_t Directory(std::uint32_t offset, Visit visit) const {
        // Offsets below 8 point into the TIFF header. This also covers 0, so a caller can pass on
        // a missing next directory unchecked.
        if (offset < 8 || !InRange(offset, 2))
            return 0;
        const std::uint32_t count = U16(offset);
        const std::size_t entries = offset + 2;
        // Each entry takes 12 bytes and the next offset 4, so three entries need 40 bytes here. A
        // truncated directory is skipped whole, without visiting its first entries.
        if (!InRange(entries, std::size_t{count} * 12 + 4))
            return 0;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t entry = entries + std::size_t{i} * 12;
            visit(U16(entry), U16(entry + 2), entry + 8);
        }
        return U32(entries + std::size_t{count} * 12);
    }

    /// A SHORT or LONG value of one entry.
    std::uint32_t Number(std::uint32_t type, std::size_t valueAt) const {
        constexpr std::uint32_t kShort = 3;
        constexpr std::uint32_t kLong = 4;
        // A SHORT fills the first two bytes of the four-byte value field. Reading big-endian 00 06
        // 00 00 as a LONG would give 0x60000 instead of 6.
        if (type == kShort)
            return U16(valueAt);
        if (type == kLong)
            return U32(valueAt);
        return 0;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    bool little_ = true;
};

void ReadExif(const std::uint8_t* tiff, std::size_t size, std::size_t tiffStart,
              JpegHeader& header) {
    TiffReader reader(tiff, size);
    if (!reader.ReadByteOrder())
        return;
    int orientation = 1;
    const std::uint32_t next =
        reader.Directory(reader.U32(4), [&](std::uint32_t tag, std::uint32_t type, std::size_t at) {
            if (tag == 0x0112)
                orientation = static_cast<int>(reader.Number(type, at));
        });
    // Type mismatches arrive as 0 and huge values may turn negative; both fail this test and keep
    // the default of 1.
    if (orientation >= 1 && orientation <= 8)
        header.orientation = orientation;
    std::uint32_t previewAt = 0;
    std::uint32_t previewLength = 0;
    reader.Directory(next, [&](std::uint32_t tag, std::uint32_t type, std::size_t at) {
        if (tag == 0x0201)
            previewAt = reader.Number(type, at);
        else if (tag == 0x0202)
            previewLength = reader.Number(type, at);
    });
    // The minimum length also keeps the two signature bytes read next inside the block.
    if (previewAt == 0 || previewLength < 4 || !reader.InRange(previewAt, previewLength))
        return;
    if (tiff[previewAt] != 0xFF || tiff[previewAt + 1] != 0xD8)
        return;
    // EXIF offsets count from the TIFF header, the caller's from the start of the file bytes. With
    // the TIFF data at 12, a preview at 500 is stored as 512.
    header.previewOffset = tiffStart + previewAt;
    header.previewLength = previewLength;
}

// C4, C8 and CC lie within the frame marker range but do not start a frame: they are Huffman
// tables, a reserved code and arithmetic coding conditions.
bool IsFrameMarker(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

} // namespace

std::optional<JpegHeader> ReadJpegHeader(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes || size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    JpegHeader header;
    bool exifSeen = false;
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) { // fill byte
            // Moves one byte, not two, so that the last 0xFF of a run is paired with the marker
            // code.
            ++at;
            continue;
        }
        // These markers stand alone; the bytes after them are not a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // no frame header before the scan
            return std::nullopt;
        // The length counts its own two bytes: 00 10 means 16, which leaves a 14-byte body.
        const std::size_t length = std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
        if (length < 2)
            return std::nullopt;
        const std::size_t body = at + 4;
        const std::size_t bodyLength = length - 2;
        if (IsFrameMarker(marker)) {
            // Precision, height and width take five bytes; the rest of the segment may lie beyond
            // the bytes read.
            if (bodyLength < 5 || body + 5 > size)
                return std::nullopt;
            header.height = bytes[body + 1] << 8 | bytes[body + 2];
            header.width = bytes[body + 3] << 8 | bytes[body + 4];
            if (header.width <= 0 || header.height <= 0)
                return std::nullopt;
            return header;
        }
        // Other data also uses this marker, so the signature decides. The block must be complete
        // in the buffer.
        if (marker == 0xE1 && !exifSeen && bodyLength >= 6 && body + bodyLength <= size &&
            std::memcmp(bytes + body, "Exif\0\0", 6) == 0) {
            exifSeen = true;
            ReadExif(bytes + body + 6, bodyLength - 6, body + 6, header);
        }
        at = body + bodyLength;
    }
    return std::nullopt;
}

bool UseEmbeddedPreview(int pictureWidth, int pictureHeight, int previewWidth, int previewHeight,
                        int orientation, int box) {
    if (pictureWidth <= 0 || pictureHeight <= 0 || previewWidth <= 0 || previewHeight <= 0)
        return false;
    if (picture::OrientationSwapsSides(orientation)) {
        std::swap(pictureWidth, pictureHeight);
        std::swap(previewWidth, previewHeight);
    }
    // A preview smaller than the box would be enlarged: blurred on a dense
    // screen. A picture smaller than the box is shown at its own size.
    const int needed = std::min(box, std::max(pictureWidth, pictureHeight));
    if (std::max(previewWidth, previewHeight) < needed)
        return false;
    // |pw/ph - tw/th| <= 2 % of pw/ph, in whole numbers.
    const std::int64_t picture = std::int64_t{pictureWidth} * previewHeight;
    // The products are 64-bit because two JPEG sides can multiply past 32 bits. For a 3000 x 2000
    // photo and a 160 x 120 preview they are 360000 and 320000; the difference times 50 is
    // 2000000, so the preview is refused.
    const std::int64_t preview = std::int64_t{previewWidth} * pictureHeight;
    const std::int64_t difference = picture > preview ? picture - preview : preview - picture;
    return difference * 50 <= picture;
}

} // namespace authoring
