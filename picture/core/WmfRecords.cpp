/*
 * Works out the frame of a WMF picture, its edges and units per inch, from raw bytes. ReadWmfFrame
 * first tries the placeable header, which states the frame outright; failing that, it walks the
 * records and takes the window extent, or else the bounds of the points drawn. WmfRecordReader
 * steps through the records with checked lengths, and WmfRecord::Param reads their 16-bit
 * parameters, so the measuring code above them needs no bounds checks of its own when a record is
 * short.
 */
#include "picture/core/WmfRecords.h"

#include "picture/core/MetafileBytes.h"

#include <algorithm>
#include <climits>

namespace picture {
namespace {

using metafile_bytes::S16;
using metafile_bytes::U16;
using metafile_bytes::U32;

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kWmfHeaderSize = 18;

bool IsWmfHeader(const std::uint8_t* header, std::size_t size) {
    if (size < kWmfHeaderSize)
        return false;
    const std::uint16_t type = U16(header);
    // The second word is the header's length in 16-bit words: 9 words are the 18 bytes of
    // kWmfHeaderSize.
    return (type == 1 || type == 2) && U16(header + 2) == 9;
}

// Logical units in one inch for a mapping mode: at 0.1 mm a unit, 25.4 mm give 254.
int UnitsPerInchOf(int mapMode) {
    switch (mapMode) {
    case 2: // MM_LOMETRIC, 0.1 mm
        return 254;
    case 3: // MM_HIMETRIC, 0.01 mm
        return 2540;
    case 4: // MM_LOENGLISH, 0.01 inch
        return 100;
    case 5: // MM_HIENGLISH, 0.001 inch
        return 1000;
    case 6: // MM_TWIPS
        return 1440;
    default: // MM_TEXT is a device pixel; the scalable modes say nothing
        return 96;
    }
}

/// The bounds of the points the records draw.
struct Bounds {
    // The edges start inside out, so the first Add sets all four; they mean nothing until `any` is
    // true.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool any = false;

    void Add(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        any = true;
    }
    /// A rectangle stored bottom, right, top, left from parameter `at`.
    void AddBox(const WmfRecord& r, std::size_t at) {
        Add(r.Param(at + 3), r.Param(at + 2));
        Add(r.Param(at + 1), r.Param(at));
    }
    /// `count` points stored x, y from parameter `at`.
    void AddPoints(const WmfRecord& r, std::size_t at, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            Add(r.Param(at + 2 * i), r.Param(at + 2 * i + 1));
    }
};

/// Adds what a drawing record covers; false for records that draw nothing.
bool AddDrawn(const WmfRecord& r, Bounds& bounds) {
    const std::size_t words = r.paramBytes / 2;
    switch (r.function) {
    case 0x0213: // LineTo
    case 0x0214: // MoveTo
        bounds.Add(r.Param(1), r.Param(0));
        // A move only sets where the next line starts, so its point counts towards the bounds but
        // the record does not count as drawing.
        return r.function == 0x0213;
    case 0x041B: // Rectangle
    case 0x0418: // Ellipse
        bounds.AddBox(r, 0);
        return true;
    case 0x061C: // RoundRect
        // The corner ellipse's height and width come before the box.
        bounds.AddBox(r, 2);
        return true;
    case 0x0817: // Arc
    case 0x081A: // Pie
    case 0x0830: // Chord
        // Two points, four parameters, that fix the ends of the curve come before the box.
        bounds.AddBox(r, 4);
        return true;
    case 0x0324: // Polygon
    case 0x0325: // Polyline
        // The stored count is capped by what the record holds: 9 words leave room for (9 - 1) / 2
        // = 4 points, whatever the count says.
        bounds.AddPoints(r, 1,
                         std::min<std::size_t>(static_cast<std::uint16_t>(r.Param(0)),
                                               words > 0 ? (words - 1) / 2 : 0));
        return true;
    case 0x0538: { // PolyPolygon
        const std::size_t polygons = static_cast<std::uint16_t>(r.Param(0));
        // Without room for the list of point counts nothing is measured; this also keeps the
        // subtraction below from wrapping.
        if (polygons + 1 > words)
            return true;
        std::size_t points = 0;
        for (std::size_t i = 0; i < polygons; ++i)
            points += static_cast<std::uint16_t>(r.Param(1 + i));
        // The points follow the counts: two polygons of 3 and 4 points give 7 points from
        // parameter 3 on.
        bounds.AddPoints(r, 1 + polygons, std::min(points, (words - 1 - polygons) / 2));
        return true;
    }
    case 0x0521: { // TextOut: count, string, y, x
        // The string is padded to whole words: 5 characters take 3, so y is parameter 4 and x
        // parameter 5. Only this reference point is measured, not the text's extent.
        const std::size_t at = 1 + (static_cast<std::uint16_t>(r.Param(0)) + 1) / 2;
        bounds.Add(r.Param(at + 1), r.Param(at));
        return true;
    }
    case 0x0A32: // ExtTextOut: y, x, ...
        bounds.Add(r.Param(1), r.Param(0));
        return true;
    default:
        return false;
    }
}

std::optional<WmfFrame> ReadPlaceable(const std::uint8_t* bytes, std::size_t size) {
    if (size < kPlaceableSize + kWmfHeaderSize || U32(bytes) != kPlaceableKey)
        return std::nullopt;
    // The header checksum is not tested: writers get it wrong and the file
    // still draws.
    WmfFrame frame;
    frame.placeable = true;
    frame.headerOffset = kPlaceableSize;
    frame.left = S16(bytes + 6);
    frame.top = S16(bytes + 8);
    frame.right = S16(bytes + 10);
    frame.bottom = S16(bytes + 12);
    frame.unitsPerInch = U16(bytes + 14);
    // A file refused here is refused by ReadFromRecords too, as the placeable key does not begin
    // with a valid header type.
    if (frame.unitsPerInch == 0 || !IsWmfHeader(bytes + kPlaceableSize, size - kPlaceableSize))
        return std::nullopt;
    return frame;
}

std::optional<WmfFrame> ReadFromRecords(const std::uint8_t* bytes, std::size_t size) {
    if (!IsWmfHeader(bytes, size))
        return std::nullopt;
    const std::uint16_t version = U16(bytes + 4);
    if (version != 0x0100 && version != 0x0300)
        return std::nullopt;
    WmfRecordReader reader(bytes, size);
    WmfRecord record;
    Bounds drawn;
    bool drewBefore = false;
    bool haveExtent = false, haveOrigin = false;
    int originX = 0, originY = 0, extentX = 0, extentY = 0, mapMode = 1;
    std::size_t records = 0;
    while (reader.Next(record)) {
        ++records;
        // The mapping mode and origin in force when drawing starts are kept, so later changes do
        // not move the frame. The extent is the first one found, even after drawing.
        if (record.function == wmf::kSetMapMode && !drewBefore) {
            mapMode = record.Param(0);
        } else if (record.function == wmf::kSetWindowExt && !haveExtent) {
            haveExtent = true;
            extentY = record.Param(0);
            extentX = record.Param(1);
        } else if (record.function == wmf::kSetWindowOrg && !drewBefore) {
            haveOrigin = true;
            originY = record.Param(0);
            originX = record.Param(1);
        } else if (AddDrawn(record, drawn)) {
            drewBefore = true;
        }
    }
    // The end record is not counted, so a header followed by it alone gives no frame.
    if (records == 0)
        return std::nullopt;
    WmfFrame frame;
    frame.unitsPerInch = UnitsPerInchOf(mapMode);
    // An extent may be negative for a flipped axis: origin y 100 with extent -100 gives top 100
    // and bottom 0. The edges are left in that order.
    if (haveExtent && extentX != 0 && extentY != 0) {
        frame.left = haveOrigin ? originX : 0;
        frame.top = haveOrigin ? originY : 0;
        frame.right = frame.left + extentX;
        frame.bottom = frame.top + extentY;
    } else if (drawn.any) {
        frame.left = drawn.left;
        frame.top = drawn.top;
        frame.right = drawn.right;
        frame.bottom = drawn.bottom;
    } else {
        return std::nullopt;
    }
    return frame;
}

} // namespace

// Unlike AddDrawn, this also accepts the three bitmap records; MoveTo is absent because it paints
// nothing.
bool IsWmfDrawingRecord(std::uint16_t function) {
    switch (function) {
    case 0x0213: // LineTo
    case 0x041B: // Rectangle
    case 0x0418: // Ellipse
    case 0x061C: // RoundRect
    case 0x0817: // Arc
    case 0x081A: // Pie
    case 0x0830: // Chord
    case 0x0324: // Polygon
    case 0x0325: // Polyline
    case 0x0538: // PolyPolygon
    case 0x0521: // TextOut
    case 0x0A32: // ExtTextOut
    case 0x0F43: // StretchDIB
    case 0x0B41: // DIBStretchBlt
    case 0x0940: // DIBBitBlt
        return true;
    default:
        return false;
    }
}

// Parameters past the record's end read as zero, and counts above 32767 come out negative, which
// is why callers cast them to unsigned.
int WmfRecord::Param(std::size_t index) const {
    if (!params || index >= paramBytes / 2)
        return 0;
    return S16(params + 2 * index);
}

WmfRecordReader::WmfRecordReader(const std::uint8_t* bytes, std::size_t size)
    : bytes_(bytes), size_(size), at_(kWmfHeaderSize) {}

bool WmfRecordReader::Next(WmfRecord& record) {
    if (ended_ || !bytes_ || at_ + 6 > size_)
        return false;
    // The length is in words and includes the 6 bytes of length and function. Doubling in 64 bits
    // keeps a huge value from wrapping to a small one.
    const std::uint64_t bytes = std::uint64_t{U32(bytes_ + at_)} * 2;
    // A length below 6 would stall the walk or underflow paramBytes. The position stays put on
    // failure, so later calls fail as well.
    if (bytes < 6 || bytes > size_ - at_)
        return false;
    record.function = U16(bytes_ + at_ + 4);
    record.params = bytes_ + at_ + 6;
    record.paramBytes = static_cast<std::size_t>(bytes) - 6;
    at_ += static_cast<std::size_t>(bytes);
    if (record.function == wmf::kEof)
        ended_ = true;
    return !ended_;
}

std::optional<WmfFrame> ReadWmfFrame(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes)
        return std::nullopt;
    std::optional<WmfFrame> frame = ReadPlaceable(bytes, size);
    if (!frame)
        frame = ReadFromRecords(bytes, size);
    // A frame without width or height is refused, such as the single point a lone TextOut leaves.
    if (!frame || frame->left == frame->right || frame->top == frame->bottom)
        return std::nullopt;
    return frame;
}

} // namespace picture
