#include "picture/core/BmpDecoder.h"

#include "picture/core/PictureGeometry.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace picture {

bool IsHeaderlessDib(const std::uint8_t* bytes, std::size_t count) {
    if (!bytes || count < 16)
        return false;
    auto u16 = [&](std::size_t at) { return std::uint32_t{bytes[at]} | bytes[at + 1] << 8; };
    const std::uint32_t size = u16(0) | u16(2) << 16;
    auto oneOf = [](std::uint32_t v, std::initializer_list<std::uint32_t> values) {
        return std::find(values.begin(), values.end(), v) != values.end();
    };
    // The sizes the info header versions have, and one plane of a depth that
    // exists: four bytes of a length alone are too common to go by.
    if (size == 12)
        return u16(8) == 1 && oneOf(u16(10), {1, 4, 8, 24});
    return oneOf(size, {40, 52, 56, 64, 108, 124}) && count >= size && u16(12) == 1 &&
           oneOf(u16(14), {1, 4, 8, 16, 24, 32});
}

std::vector<std::uint8_t> DibAsBmpFile(const std::uint8_t* bytes, std::size_t count) {
    // The pixel offset stays 0: the decoder then finds the pixels right after
    // the masks and palette, which is where a DIB keeps them.
    const std::uint64_t fileSize = std::uint64_t{count} + 14;
    const std::uint32_t stored =
        fileSize > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(fileSize);
    std::vector<std::uint8_t> file(bytes ? count + 14 : 14, 0);
    file[0] = 'B';
    file[1] = 'M';
    for (int i = 0; i < 4; ++i)
        file[2 + i] = static_cast<std::uint8_t>(stored >> (8 * i));
    if (bytes && count > 0)
        std::memcpy(file.data() + 14, bytes, count);
    return file;
}

namespace {

enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitfields = 3,
    kAlphaBitfields = 6
};

constexpr std::size_t kFileHeader = 14;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Has(std::size_t offset, std::size_t length) const {
        return offset <= size_ && length <= size_ - offset;
    }
    std::uint32_t U8(std::size_t at) const { return data_[at]; }
    std::uint32_t U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    std::size_t size() const { return size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

/// One colour channel given by a mask: where it sits and how wide it is.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (!mask)
            return;
        while (!((mask >> shift) & 1u))
            ++shift;
        max = mask >> shift;
    }
    std::uint32_t Value(std::uint32_t pixel, std::uint32_t absent) const {
        if (!max)
            return absent;
        const std::uint64_t v = (pixel & mask) >> shift;
        return static_cast<std::uint32_t>((std::min<std::uint64_t>(v, max) * 255 + max / 2) / max);
    }
};

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0; // negative: top row first
    std::uint32_t bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t colours = 0;
    std::size_t paletteAt = 0;
    std::size_t paletteEntry = 4;
    std::array<std::uint32_t, 4> masks{}; // red, green, blue, alpha
    bool alphaMask = false;
};

std::optional<Header> ReadHeader(const Bytes& in) {
    Header h;
    if (!in.Has(kFileHeader, 4))
        return std::nullopt;
    const std::uint32_t size = in.U32(kFileHeader);
    const std::size_t at = kFileHeader + 4;
    if (size < 12 || !in.Has(kFileHeader, size))
        return std::nullopt;
    if (size == 12) {
        // OS/2 1.x: 16-bit sides, always bottom-up, three-byte palette entries.
        h.width = in.U16(at);
        h.height = in.U16(at + 2);
        h.bits = in.U16(at + 6);
        h.paletteEntry = 3;
    } else {
        if (size < 16)
            return std::nullopt;
        h.width = static_cast<std::int32_t>(in.U32(at));
        h.height = static_cast<std::int32_t>(in.U32(at + 4));
        h.bits = in.U16(at + 10);
        if (size >= 20)
            h.compression = in.U32(at + 12);
        if (size >= 36)
            h.colours = in.U32(at + 28);
        // OS/2 2.x headers (16 to 64 bytes, not Windows sizes) number their
        // Huffman and RLE24 codes where Windows has masks and JPEG.
        const bool os2 = size != 40 && size != 52 && size != 56 && size < 108;
        if (os2 && h.compression > kRle4)
            return std::nullopt;
    }
    std::size_t masksEnd = kFileHeader + size;
    if (h.compression == kBitfields || h.compression == kAlphaBitfields) {
        const std::size_t count = h.compression == kAlphaBitfields ? 4 : 3;
        // Version 1 headers keep the masks after themselves; later ones inside.
        const std::size_t masksAt = size >= 52 ? kFileHeader + 40 : masksEnd;
        if (size < 52)
            masksEnd += count * 4;
        const std::size_t available = size >= 56 ? 4 : size >= 52 ? 3 : count;
        if (!in.Has(masksAt, available * 4))
            return std::nullopt;
        for (std::size_t i = 0; i < available; ++i)
            h.masks[i] = in.U32(masksAt + 4 * i);
        h.alphaMask = available == 4 && h.masks[3] != 0;
    } else if (h.bits == 16) {
        h.masks = {0x7C00, 0x03E0, 0x001F, 0};
    } else if (h.bits == 32) {
        // The fourth byte of a plain 32-bit pixel is unused, whatever it holds.
        h.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    }
    h.paletteAt = masksEnd;
    return h;
}

bool ValidShape(const Header& h) {
    const bool palette = h.bits == 1 || h.bits == 4 || h.bits == 8;
    switch (h.compression) {
    case kRgb:
        if (!palette && h.bits != 16 && h.bits != 24 && h.bits != 32)
            return false;
        break;
    case kRle8:
        if (h.bits != 8 || h.height < 0)
            return false;
        break;
    case kRle4:
        if (h.bits != 4 || h.height < 0)
            return false;
        break;
    case kBitfields:
    case kAlphaBitfields:
        if (h.bits != 16 && h.bits != 32)
            return false;
        break;
    default:
        return false;
    }
    const std::int64_t rows = h.height < 0 ? -h.height : h.height;
    return h.width > 0 && rows > 0 && IsAllowedPictureSize(h.width, rows);
}

/// The palette as far as the file holds it; missing entries stay black.
std::vector<std::uint32_t> ReadPalette(const Bytes& in, const Header& h, std::size_t pixelsAt) {
    std::vector<std::uint32_t> palette(std::size_t{1} << h.bits, 0xFF000000u);
    std::size_t count = palette.size();
    if (h.colours != 0 && h.colours < count)
        count = h.colours;
    if (pixelsAt > h.paletteAt)
        count = std::min(count, (pixelsAt - h.paletteAt) / h.paletteEntry);
    for (std::size_t i = 0; i < count && in.Has(h.paletteAt + i * h.paletteEntry, 3); ++i) {
        const std::size_t at = h.paletteAt + i * h.paletteEntry;
        palette[i] = 0xFF000000u | in.U8(at + 2) << 16 | in.U8(at + 1) << 8 | in.U8(at);
    }
    return palette;
}

std::size_t Stride(std::size_t width, std::uint32_t bits) {
    return (width * bits + 31) / 32 * 4;
}

/// Whether the bytes after `pixelsAt` can hold the picture, checked before
/// any pixel memory is taken.
bool EnoughData(const Bytes& in, const Header& h, std::size_t pixelsAt, std::size_t width,
                std::size_t height) {
    if (h.compression == kRle8 || h.compression == kRle4) {
        // A run pair gives at most 255 pixels and deltas skip more, but no
        // real picture packs more than a thousand pixels into a byte: a tiny
        // file claiming a huge picture is refused.
        constexpr std::size_t kMostPixelsPerByte = 1024;
        return width * height / kMostPixelsPerByte <= in.size() - pixelsAt;
    }
    // The last row may lack its padding: some writers stop at the last pixel.
    const std::size_t lastRow = (width * h.bits + 7) / 8;
    return in.Has(pixelsAt, Stride(width, h.bits) * (height - 1) + lastRow);
}

/// Takes the picture's rows one at a time, in either order, and keeps them at
/// the decode size: each kept pixel is the average of the box of stored
/// pixels it stands for. Only one row of sums is held besides the result, so
/// a huge picture shown small never needs memory for its full size.
class RowScaler {
public:
    RowScaler(std::size_t fullWidth, std::size_t fullHeight, BmpPixels& out)
        : fullWidth_(fullWidth), fullHeight_(fullHeight), out_(out),
          scaled_(fullWidth != static_cast<std::size_t>(out.width) ||
                  fullHeight != static_cast<std::size_t>(out.height)) {
        if (!scaled_)
            return;
        const std::size_t width = out.width;
        column_.resize(fullWidth);
        columnCount_.assign(width, 0);
        for (std::size_t x = 0; x < fullWidth; ++x) {
            column_[x] = static_cast<std::uint32_t>(x * width / fullWidth);
            ++columnCount_[column_[x]];
        }
        sums_.assign(width * 4, 0);
    }

    /// Row `y` (0 = top) of the stored picture, `fullWidth` pixels.
    void Put(std::size_t y, const std::uint32_t* row) {
        const std::size_t width = out_.width;
        if (!scaled_) {
            std::copy_n(row, width, out_.argb.data() + y * width);
            return;
        }
        const std::size_t target = y * out_.height / fullHeight_;
        if (rows_ > 0 && target != target_)
            Flush();
        target_ = target;
        ++rows_;
        for (std::size_t x = 0; x < fullWidth_; ++x) {
            const std::uint32_t p = row[x];
            std::uint64_t* sum = sums_.data() + std::size_t{column_[x]} * 4;
            sum[0] += p >> 24;
            sum[1] += p >> 16 & 0xFF;
            sum[2] += p >> 8 & 0xFF;
            sum[3] += p & 0xFF;
        }
    }

    void Finish() {
        if (scaled_ && rows_ > 0)
            Flush();
    }

private:
    void Flush() {
        const std::size_t width = out_.width;
        std::uint32_t* line = out_.argb.data() + target_ * width;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint64_t n = columnCount_[x] * rows_;
            std::uint64_t* sum = sums_.data() + x * 4;
            std::uint32_t p = 0;
            for (int c = 0; c < 4; ++c) {
                p = p << 8 | static_cast<std::uint32_t>((sum[c] + n / 2) / n);
                sum[c] = 0;
            }
            line[x] = p;
        }
        rows_ = 0;
    }

    std::size_t fullWidth_;
    std::size_t fullHeight_;
    BmpPixels& out_;
    bool scaled_;
    std::vector<std::uint32_t> column_;      ///< the kept column of each stored column
    std::vector<std::uint64_t> columnCount_; ///< stored columns per kept column
    std::vector<std::uint64_t> sums_;        ///< A, R, G, B of each kept column
    std::size_t target_ = 0;                 ///< the kept row the sums belong to
    std::uint64_t rows_ = 0;                 ///< stored rows in the sums
};

bool ReadRows(const Bytes& in, const Header& h, std::size_t pixelsAt,
              const std::vector<std::uint32_t>& palette, std::size_t width, std::size_t height,
              BmpPixels& out) {
    const std::size_t stride = Stride(width, h.bits);
    const std::array<Channel, 4> channels = {Channel(h.masks[0]), Channel(h.masks[1]),
                                             Channel(h.masks[2]), Channel(h.masks[3])};
    RowScaler scaler(width, height, out);
    std::vector<std::uint32_t> line(width);
    bool anyAlpha = false;
    for (std::size_t row = 0; row < height; ++row) {
        const std::size_t y = h.height < 0 ? row : height - 1 - row;
        const std::size_t at = pixelsAt + stride * row;
        for (std::size_t x = 0; x < width; ++x) {
            if (h.bits <= 8) {
                const std::size_t bit = x * h.bits;
                const std::uint32_t byte = in.U8(at + bit / 8);
                const std::uint32_t index = byte >> (8 - h.bits - bit % 8) & ((1u << h.bits) - 1);
                line[x] = palette[index];
            } else if (h.bits == 24) {
                const std::size_t p = at + x * 3;
                line[x] = 0xFF000000u | in.U8(p + 2) << 16 | in.U8(p + 1) << 8 | in.U8(p);
            } else {
                const std::uint32_t pixel = h.bits == 16 ? in.U16(at + x * 2) : in.U32(at + x * 4);
                line[x] = channels[3].Value(pixel, 255) << 24 | channels[0].Value(pixel, 0) << 16 |
                          channels[1].Value(pixel, 0) << 8 | channels[2].Value(pixel, 0);
                anyAlpha = anyAlpha || (line[x] >> 24) != 0;
            }
        }
        scaler.Put(y, line.data());
    }
    scaler.Finish();
    if (h.alphaMask) {
        // Programs that fill the alpha byte with zeros mean an opaque picture.
        out.hasAlpha = anyAlpha;
        if (!out.hasAlpha) {
            for (std::uint32_t& p : out.argb)
                p |= 0xFF000000u;
        } else {
            out.hasAlpha = std::any_of(out.argb.begin(), out.argb.end(),
                                       [](std::uint32_t p) { return (p >> 24) != 0xFF; });
        }
    }
    return true;
}

/// Run-length rows, bottom row first. Pixels a delta or an early end skips
/// keep the first palette colour; runs past the right edge are cut. Rows are
/// handed on as they are finished, so only one row of indices is held.
bool ReadRle(const Bytes& in, const Header& h, std::size_t pixelsAt,
             const std::vector<std::uint32_t>& palette, std::size_t width, std::size_t height,
             BmpPixels& out) {
    const bool four = h.compression == kRle4;
    RowScaler scaler(width, height, out);
    std::vector<std::uint8_t> indices(width, 0);
    std::vector<std::uint32_t> line(width);
    const std::vector<std::uint32_t> blank(width, palette[0]);
    std::size_t x = 0;
    std::size_t y = 0; // counted from the bottom
    // Hands on the row being filled and the untouched rows up to `to`.
    auto finishRowsBelow = [&](std::size_t to) {
        to = std::min(to, height);
        if (y >= to)
            return;
        for (std::size_t i = 0; i < width; ++i)
            line[i] = palette[indices[i]];
        scaler.Put(height - 1 - y, line.data());
        std::fill(indices.begin(), indices.end(), 0);
        for (++y; y < to; ++y)
            scaler.Put(height - 1 - y, blank.data());
    };
    auto put = [&](std::uint32_t index) {
        if (x < width)
            indices[x] = static_cast<std::uint8_t>(index);
        ++x;
    };
    std::size_t at = pixelsAt;
    bool ended = false;
    while (!ended && y < height) {
        if (!in.Has(at, 2))
            return false;
        const std::uint32_t count = in.U8(at);
        const std::uint32_t value = in.U8(at + 1);
        at += 2;
        if (count > 0) {
            for (std::uint32_t i = 0; i < count && x < width; ++i)
                put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            finishRowsBelow(y + 1);
        } else if (value == 1) {
            ended = true;
        } else if (value == 2) {
            if (!in.Has(at, 2))
                return false;
            x += in.U8(at);
            const std::size_t down = in.U8(at + 1);
            at += 2;
            // The delta keeps the column: the new row is filled from there.
            if (down > 0)
                finishRowsBelow(y + down);
        } else {
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            if (!in.Has(at, bytes))
                return false;
            for (std::uint32_t i = 0; i < value; ++i) {
                const std::uint32_t byte = in.U8(at + (four ? i / 2 : i));
                put(four ? (i % 2 ? byte & 0x0F : byte >> 4) : byte);
            }
            at += bytes + bytes % 2;
        }
    }
    finishRowsBelow(height);
    scaler.Finish();
    return true;
}

/// The headers of a BMP file, when their shape is one we decode.
std::optional<Header> ReadValidHeader(const Bytes& in) {
    if (in.size() < kFileHeader || in.U8(0) != 'B' || in.U8(1) != 'M')
        return std::nullopt;
    const auto header = ReadHeader(in);
    if (!header || !ValidShape(*header))
        return std::nullopt;
    return header;
}

} // namespace

std::optional<PixelSize> BmpSize(const std::uint8_t* bytes, std::size_t count) {
    if (!bytes)
        return std::nullopt;
    const auto header = ReadValidHeader(Bytes(bytes, count));
    if (!header)
        return std::nullopt;
    return PixelSize{static_cast<int>(header->width),
                     static_cast<int>(header->height < 0 ? -header->height : header->height)};
}

std::optional<BmpPixels> DecodeBmp(const std::uint8_t* bytes, std::size_t count, PixelSize hint) {
    if (!bytes)
        return std::nullopt;
    const Bytes in(bytes, count);
    const auto header = ReadValidHeader(in);
    if (!header)
        return std::nullopt;
    const Header& h = *header;
    // Pixels start where the file header says; a zero there means right
    // after the palette, as a few writers leave it.
    std::size_t pixelsAt = in.U32(10);
    const std::vector<std::uint32_t> palette =
        h.bits <= 8 ? ReadPalette(in, h, pixelsAt) : std::vector<std::uint32_t>{};
    if (pixelsAt == 0) {
        std::size_t entries = palette.size();
        if (h.colours != 0 && h.colours < entries)
            entries = h.colours;
        pixelsAt = h.paletteAt + entries * h.paletteEntry;
    }
    if (pixelsAt < h.paletteAt || pixelsAt >= count)
        return std::nullopt;

    const PixelSize full{static_cast<int>(h.width),
                         static_cast<int>(h.height < 0 ? -h.height : h.height)};
    const auto width = static_cast<std::size_t>(full.width);
    const auto height = static_cast<std::size_t>(full.height);
    if (!EnoughData(in, h, pixelsAt, width, height))
        return std::nullopt;
    const PixelSize kept = DecodeSizeFor(full, hint);
    BmpPixels out;
    out.full = full;
    out.width = kept.width;
    out.height = kept.height;
    out.argb.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height),
                    0xFF000000u);
    const bool ok = h.compression == kRle8 || h.compression == kRle4
                        ? ReadRle(in, h, pixelsAt, palette, width, height, out)
                        : ReadRows(in, h, pixelsAt, palette, width, height, out);
    if (!ok)
        return std::nullopt;
    return out;
}

} // namespace picture
