/*
 * Rewrites metafile records in memory in two ways. The EMF path checks the header, walks past the
 * leading comment records, splices in two extent records and corrects the size and record count.
 * The WMF path reads the frame, then feeds records one by one to a translator, which appends
 * matching EMF records to a writer and follows GDI's object slots so that handles agree. Both
 * writer and slot table build up state from record to record, so records must arrive in file
 * order. The header is built last, because it holds totals known only then, and an empty string
 * reports failure on either path.
 */
#include "picture/core/EmfConversion.h"

#include "picture/core/MetafileBytes.h"
#include "picture/core/WmfRecords.h"

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace picture {
namespace {

using metafile_bytes::Put16;
using metafile_bytes::Put32;
using metafile_bytes::PutS32;
using metafile_bytes::Set32;
using metafile_bytes::U16;
using metafile_bytes::U32;

namespace emr {
constexpr std::uint32_t kHeader = 1;
// The types ending in 16 take points as 16-bit pairs, the layout WMF uses too, so point arrays can
// be copied across as bytes.
constexpr std::uint32_t kPolygon16 = 86;
constexpr std::uint32_t kPolyline16 = 87;
constexpr std::uint32_t kPolyPolygon16 = 91;
constexpr std::uint32_t kSetWindowExtEx = 9;
constexpr std::uint32_t kSetWindowOrgEx = 10;
constexpr std::uint32_t kSetViewportExtEx = 11;
constexpr std::uint32_t kSetViewportOrgEx = 12;
constexpr std::uint32_t kEof = 14;
constexpr std::uint32_t kSetMapMode = 17;
constexpr std::uint32_t kSetBkMode = 18;
constexpr std::uint32_t kSetPolyFillMode = 19;
constexpr std::uint32_t kSetRop2 = 20;
constexpr std::uint32_t kSetStretchBltMode = 21;
constexpr std::uint32_t kSetTextAlign = 22;
constexpr std::uint32_t kSetTextColor = 24;
constexpr std::uint32_t kSetBkColor = 25;
constexpr std::uint32_t kMoveToEx = 27;
constexpr std::uint32_t kExcludeClipRect = 29;
constexpr std::uint32_t kIntersectClipRect = 30;
constexpr std::uint32_t kScaleViewportExtEx = 31;
constexpr std::uint32_t kScaleWindowExtEx = 32;
constexpr std::uint32_t kSaveDc = 33;
constexpr std::uint32_t kRestoreDc = 34;
constexpr std::uint32_t kSelectObject = 37;
constexpr std::uint32_t kCreatePen = 38;
constexpr std::uint32_t kCreateBrushIndirect = 39;
constexpr std::uint32_t kDeleteObject = 40;
constexpr std::uint32_t kEllipse = 42;
constexpr std::uint32_t kRectangle = 43;
constexpr std::uint32_t kRoundRect = 44;
constexpr std::uint32_t kArc = 45;
constexpr std::uint32_t kChord = 46;
constexpr std::uint32_t kPie = 47;
constexpr std::uint32_t kLineTo = 54;
constexpr std::uint32_t kComment = 70;
constexpr std::uint32_t kStretchDiBits = 81;
constexpr std::uint32_t kExtCreateFontIndirectW = 82;
constexpr std::uint32_t kExtTextOutW = 84;
} // namespace emr

// Size of the fixed header fields up to the reference device's size in millimetres. Finish writes
// exactly this many bytes, and WithDefaultExtents refuses anything shorter.
constexpr std::size_t kEmfHeaderMinimum = 88;
constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kMmAnisotropic = 8;

/// EMF records collected one after another; Finish puts the header before them.
class EmfWriter {
public:
    /// Starts a record; its parameters follow with the Put functions.
    std::string& Begin(std::uint32_t type) {
        // Only one start is remembered, so records cannot nest: each Begin needs its End before
        // the next Begin.
        start_ = body_.size();
        Put32(body_, type);
        // Placeholder for the record size, which End fills in once the length is known.
        Put32(body_, 0);
        return body_;
    }
    /// Ends the record begun last, padded to whole 32-bit words.
    void End() {
        while ((body_.size() - start_) % 4 != 0)
            body_.push_back('\0');
        // The size counts the type and size words and the padding. A record of 26 bytes is padded
        // to 28, and 28 is stored at offset 4.
        Set32(body_, start_ + 4, static_cast<std::uint32_t>(body_.size() - start_));
        ++records_;
    }
    // For records made up of 32-bit values alone. Anything with strings, bytes or 16-bit data goes
    // through Begin and End by hand.
    void Record(std::uint32_t type, std::initializer_list<std::int32_t> values) {
        std::string& out = Begin(type);
        for (const std::int32_t value : values)
            PutS32(out, value);
        End();
    }
    /// The records so far, without a header.
    const std::string& body() const { return body_; }
    std::size_t records() const { return records_; }
    /// Bytes of the record begun last so far, for offsets inside it.
    std::size_t Written() const { return body_.size() - start_; }

    // Call once, after the last record: it appends the end record to the body, so a second call
    // would add another one.
    std::string Finish(int width, int height, std::uint32_t handles) {
        // No palette entries, then the offset where they would start, then the record's own size
        // again: 8 bytes of type and size plus three values make 20. Going through Record also
        // counts it in the totals below.
        Record(emr::kEof, {0, 16, 20});
        std::string out;
        Put32(out, emr::kHeader);
        Put32(out, static_cast<std::uint32_t>(kEmfHeaderMinimum));
        for (const int value : {0, 0, width, height}) // bounds, device units
            PutS32(out, value);
        // At 96 dpi a width of 96 pixels is one inch, or 2540 units. The division drops the
        // fraction, so 100 pixels give 2645.
        for (const int value : {0, 0, width * 2540 / 96, height * 2540 / 96}) // frame, 0.01 mm
            PutS32(out, value);
        Put32(out, kEmfSignature);
        Put32(out, 0x10000);
        // The file size covers the header and the body, end record included, which is why the end
        // record must be added first.
        Put32(out, static_cast<std::uint32_t>(kEmfHeaderMinimum + body_.size()));
        // One more than the writer counted, because the header is a record too and was not made
        // with Begin.
        Put32(out, static_cast<std::uint32_t>(records_ + 1));
        // The field has 16 bits, so a larger count is held at 0xFFFF rather than wrapping round to
        // a small one.
        Put16(out, static_cast<std::uint16_t>(std::min<std::uint32_t>(handles, 0xFFFF)));
        Put16(out, 0);
        for (const int value : {0, 0, 0, 1024, 768, 270, 203}) // no description or palette;
            PutS32(out, value);                                // a 96 dpi reference device
        return out + body_;
    }

private:
    std::string body_;
    // Offset in body_ of the type word of the record begun last; End and Written measure from
    // here.
    std::size_t start_ = 0;
    std::size_t records_ = 0;
};

/// GDI's object table of a WMF: each new object takes the lowest free slot.
class ObjectSlots {
public:
    explicit ObjectSlots(std::size_t capacity) : capacity_(capacity) {}
    /// The slot a new object takes; -1 when the table is full.
    int Take() {
        int slot;
        // Freed slots lie below used_.size(), so taking the smallest of them before growing the
        // table gives the lowest free slot. With slots 0 to 3 taken and 1 released, the next
        // object gets 1, and the one after it 4.
        if (!free_.empty()) {
            slot = *free_.begin();
            free_.erase(free_.begin());
        } else if (used_.size() < capacity_) {
            slot = static_cast<int>(used_.size());
            used_.push_back(false);
        } else {
            return -1;
        }
        used_[static_cast<std::size_t>(slot)] = true;
        return slot;
    }
    // Accepts any number a file may hold: negative values and slots not yet handed out give false
    // instead of an index outside the vector.
    bool InUse(int slot) const {
        return slot >= 0 && static_cast<std::size_t>(slot) < used_.size() &&
               used_[static_cast<std::size_t>(slot)];
    }
    void Release(int slot) {
        // Releasing a slot that is not in use does nothing, so free_ never holds a slot that was
        // not taken first.
        if (!InUse(slot))
            return;
        used_[static_cast<std::size_t>(slot)] = false;
        free_.insert(slot);
    }
    // The highest number of slots in use so far, not the number in use now: releasing a slot does
    // not shrink it.
    std::size_t size() const { return used_.size(); }

private:
    std::size_t capacity_;
    // One flag for each slot ever handed out. A false flag means the slot number is in free_.
    std::vector<bool> used_;
    std::set<int> free_;
};

/// A WMF string of 8-bit characters as UTF-16: Windows-1252 for the
/// punctuation it puts in 0x80-0x9F, the code point itself elsewhere.
std::u16string Widen(const std::uint8_t* text, std::size_t count) {
    // Indexed by the byte less 0x80: byte 0x93 reads entry 19, the left double quote 0x201C. The
    // five codes Windows-1252 leaves undefined, such as 0x81, map to themselves.
    static constexpr char16_t k1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::u16string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t c = text[i];
        // Each byte gives exactly one UTF-16 unit, so the byte count of a WMF string also serves
        // as the character count of the EMF record.
        out.push_back(c >= 0x80 && c < 0xA0 ? k1252[c - 0x80] : static_cast<char16_t>(c));
    }
    return out;
}

/// The bounding rectangle of `count` POINTS (x, y as int16) at `points`.
void PutBounds(std::string& out, const std::uint8_t* points, std::size_t count) {
    // Starting from the opposite extremes lets the first point replace all four values. `count`
    // must be at least 1, or the extremes themselves would be written; both callers return early
    // when there are no points.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (std::size_t i = 0; i < count; ++i) {
        const int x = metafile_bytes::S16(points + 4 * i);
        const int y = metafile_bytes::S16(points + 4 * i + 2);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    for (const int value : {left, top, right, bottom})
        PutS32(out, value);
}

// Turns WMF records into EMF records while keeping the slot table in step with the objects the
// file creates and deletes. Construct it, call Translate for each record in file order, then call
// Finish.
class WmfTranslator {
public:
    WmfTranslator(const WmfFrame& frame, int width, int height, std::size_t objects)
        : slots_(objects) {
        // GDI plays a metafile into a rectangle so: the metafile's own
        // window records then change the window, never the viewport.
        emf_.Record(emr::kSetMapMode, {kMmAnisotropic});
        // The map mode is set before the extents because GDI ignores extent changes in the fixed
        // modes. Together these records scale the frame to the rectangle: with a frame 2000 units
        // wide from 0 and a width of 500, x = 1000 lands at 250.
        emf_.Record(emr::kSetWindowOrgEx, {frame.left, frame.top});
        emf_.Record(emr::kSetWindowExtEx, {frame.right - frame.left, frame.bottom - frame.top});
        emf_.Record(emr::kSetViewportOrgEx, {0, 0});
        emf_.Record(emr::kSetViewportExtEx, {width, height});
    }

    void Translate(const WmfRecord& r);

    std::string Finish(int width, int height) {
        // One more than the slots ever used, for the reserved handle 0.
        return emf_.Finish(width, height, static_cast<std::uint32_t>(slots_.size() + 1));
    }

private:
    static std::int32_t Handle(int slot) { return slot + 1; } // EMF handle 0 is the file
    // `at` is the index of the bottom edge. Words 50, 40, 10, 20 from there come out as left 20,
    // top 10, right 40, bottom 50.
    void Box(std::uint32_t type, const WmfRecord& r, std::size_t at) {
        // WMF stores bottom, right, top, left.
        emf_.Record(type, {r.Param(at + 3), r.Param(at + 2), r.Param(at + 1), r.Param(at)});
    }
    void Points(std::uint32_t type, const WmfRecord& r);
    void PolyPolygon(const WmfRecord& r);
    void Text(int x, int y, std::uint32_t options, const int* clip, const std::uint8_t* text,
              std::size_t count, const std::uint8_t* dx);
    void TextOut(const WmfRecord& r);
    void ExtTextOut(const WmfRecord& r);
    void CreateObject(const WmfRecord& r);
    void Bitmap(const WmfRecord& r);

    EmfWriter emf_;
    ObjectSlots slots_;
};

void WmfTranslator::Translate(const WmfRecord& r) {
    // `p` is for coordinates and other signed values, `u` for modes and flags, which must not be
    // widened with a sign.
    const auto p = [&r](std::size_t i) { return r.Param(i); };
    const auto u = [&r](std::size_t i) { return static_cast<std::uint16_t>(r.Param(i)); };
    // Joins two words, low one first, into a 32-bit colour. The 16-bit cast keeps a low word with
    // its top bit set from spreading ones into the high half.
    const auto u32 = [&r](std::size_t i) {
        return static_cast<std::int32_t>(static_cast<std::uint16_t>(r.Param(i)) |
                                         static_cast<std::uint32_t>(r.Param(i + 1)) << 16);
    };
    switch (r.function) {
    case 0x0103: // SetMapMode
        emf_.Record(emr::kSetMapMode, {u(0)});
        break;
    case 0x020B: // SetWindowOrg: y, x
        // WMF stores the arguments of a GDI call last to first, while EMF wants them in call
        // order; hence the falling indexes here and in the cases below.
        emf_.Record(emr::kSetWindowOrgEx, {p(1), p(0)});
        break;
    case 0x020C: // SetWindowExt
        emf_.Record(emr::kSetWindowExtEx, {p(1), p(0)});
        break;
    case 0x020D: // SetViewportOrg
        emf_.Record(emr::kSetViewportOrgEx, {p(1), p(0)});
        break;
    case 0x020E: // SetViewportExt
        emf_.Record(emr::kSetViewportExtEx, {p(1), p(0)});
        break;
    case 0x0410: // ScaleWindowExt: yDenom, yNum, xDenom, xNum
        emf_.Record(emr::kScaleWindowExtEx, {p(3), p(2), p(1), p(0)});
        break;
    case 0x0412: // ScaleViewportExt
        emf_.Record(emr::kScaleViewportExtEx, {p(3), p(2), p(1), p(0)});
        break;
    case 0x0102: // SetBkMode
        emf_.Record(emr::kSetBkMode, {u(0)});
        break;
    case 0x0106: // SetPolyFillMode
        emf_.Record(emr::kSetPolyFillMode, {u(0)});
        break;
    case 0x0104: // SetROP2
        emf_.Record(emr::kSetRop2, {u(0)});
        break;
    case 0x0107: // SetStretchBltMode
        emf_.Record(emr::kSetStretchBltMode, {u(0)});
        break;
    case 0x012E: // SetTextAlign
        emf_.Record(emr::kSetTextAlign, {u(0)});
        break;
    case 0x0209: // SetTextColor
        emf_.Record(emr::kSetTextColor, {u32(0)});
        break;
    case 0x0201: // SetBkColor
        emf_.Record(emr::kSetBkColor, {u32(0)});
        break;
    case 0x001E: // SaveDC
        emf_.Record(emr::kSaveDc, {});
        break;
    case 0x0127: // RestoreDC
        // Kept signed, since GDI takes a negative number as relative to the current state: -1
        // restores the state saved last.
        emf_.Record(emr::kRestoreDc, {p(0)});
        break;
    case 0x0214: // MoveTo
        emf_.Record(emr::kMoveToEx, {p(1), p(0)});
        break;
    case 0x0213: // LineTo
        emf_.Record(emr::kLineTo, {p(1), p(0)});
        break;
    case 0x041B:
        Box(emr::kRectangle, r, 0);
        break;
    case 0x0418:
        Box(emr::kEllipse, r, 0);
        break;
    case 0x0416:
        Box(emr::kIntersectClipRect, r, 0);
        break;
    case 0x0415:
        Box(emr::kExcludeClipRect, r, 0);
        break;
    case 0x061C: // RoundRect: height, width, box
        emf_.Record(emr::kRoundRect, {p(5), p(4), p(3), p(2), p(1), p(0)});
        break;
    case 0x0817: // Arc, Pie, Chord: yEnd, xEnd, yStart, xStart, box
    case 0x081A:
    case 0x0830: {
        const std::uint32_t type = r.function == 0x0817   ? emr::kArc
                                   : r.function == 0x081A ? emr::kPie
                                                          : emr::kChord;
        // The eight words reversed give the box as left, top, right, bottom, then the start point
        // and the end point, each x before y.
        emf_.Record(type, {p(7), p(6), p(5), p(4), p(3), p(2), p(1), p(0)});
        break;
    }
    case 0x0324:
        Points(emr::kPolygon16, r);
        break;
    case 0x0325:
        Points(emr::kPolyline16, r);
        break;
    case 0x0538:
        PolyPolygon(r);
        break;
    case 0x0521:
        TextOut(r);
        break;
    case 0x0A32:
        ExtTextOut(r);
        break;
    case 0x012D: // SelectObject
        // An index with no live object behind it is dropped, so the EMF does not select a handle
        // it has not created. This also covers objects that found the table full.
        if (slots_.InUse(p(0)))
            emf_.Record(emr::kSelectObject, {Handle(p(0))});
        break;
    case 0x01F0: // DeleteObject
        if (slots_.InUse(p(0))) {
            emf_.Record(emr::kDeleteObject, {Handle(p(0))});
            // Freeing the slot lets the next created object take it again. Without this, later
            // objects would get other numbers than the file's own SelectObject records use.
            slots_.Release(p(0));
        }
        break;
    case 0x02FA: // CreatePenIndirect
    case 0x02FC: // CreateBrushIndirect
    case 0x02FB: // CreateFontIndirect
    case 0x00F7: // CreatePalette
    case 0x01F9: // CreatePatternBrush
    case 0x0142: // DIBCreatePatternBrush
    case 0x06FF: // CreateRegion
        CreateObject(r);
        break;
    case 0x0F43: // StretchDIB
    case 0x0B41: // DIBStretchBlt
    case 0x0940: // DIBBitBlt
        Bitmap(r);
        break;
    default:
        // Palettes, escapes, regions and the rest change nothing drawn.
        break;
    }
}

void WmfTranslator::Points(std::uint32_t type, const WmfRecord& r) {
    const std::size_t words = r.paramBytes / 2;
    // The stored count is limited to the points the record really holds, after one word for the
    // count and two for each point. A record of 7 words that claims 5 points yields 3. An empty
    // record yields 0, and the subtraction is not reached.
    const std::size_t count = std::min<std::size_t>(static_cast<std::uint16_t>(r.Param(0)),
                                                    words > 0 ? (words - 1) / 2 : 0);
    if (count == 0)
        return;
    std::string& out = emf_.Begin(type);
    // The points begin after the count word, hence the offset of 2 bytes.
    PutBounds(out, r.params + 2, count);
    Put32(out, static_cast<std::uint32_t>(count));
    out.append(reinterpret_cast<const char*>(r.params + 2), count * 4); // POINTS, x y as int16
    emf_.End();
}

void WmfTranslator::PolyPolygon(const WmfRecord& r) {
    const std::size_t words = r.paramBytes / 2;
    const std::size_t polygons = static_cast<std::uint16_t>(r.Param(0));
    // Checks that the list of counts fits in the record. It also keeps the subtraction of
    // `polygons` from `words` below from going under zero.
    if (polygons == 0 || polygons + 1 > words)
        return;
    std::size_t points = 0;
    for (std::size_t i = 0; i < polygons; ++i)
        points += static_cast<std::uint16_t>(r.Param(1 + i));
    // Unlike a single polygon, a record too short for its points is dropped whole. Two polygons of
    // 3 and 4 points need 1 + 2 + 14 = 17 words, and (17 - 3) / 2 = 7 points just fit.
    if (points == 0 || points > (words - 1 - polygons) / 2)
        return;
    const std::uint8_t* firstPoint = r.params + 2 * (1 + polygons);
    std::string& out = emf_.Begin(emr::kPolyPolygon16);
    PutBounds(out, firstPoint, points);
    Put32(out, static_cast<std::uint32_t>(polygons));
    Put32(out, static_cast<std::uint32_t>(points));
    // The counts grow from 16 to 32 bits in the EMF record, so they are written one by one, while
    // the points after them are copied as they are.
    for (std::size_t i = 0; i < polygons; ++i)
        Put32(out, static_cast<std::uint16_t>(r.Param(1 + i)));
    out.append(reinterpret_cast<const char*>(firstPoint), points * 4);
    emf_.End();
}

// Writes one text record for both WMF text calls. `clip` and `dx` may be null; `dx` otherwise
// points at `count` 16-bit advances.
void WmfTranslator::Text(int x, int y, std::uint32_t options, const int* clip,
                         const std::uint8_t* text, std::size_t count, const std::uint8_t* dx) {
    const std::u16string wide = Widen(text, count);
    std::string& out = emf_.Begin(emr::kExtTextOutW);
    for (const int value : {0, 0, -1, -1}) // bounds, ignored on reading
        PutS32(out, value);
    Put32(out, 1); // GM_COMPATIBLE
    Put32(out, 0); // scales, unused in that mode
    Put32(out, 0);
    PutS32(out, x);
    PutS32(out, y);
    Put32(out, static_cast<std::uint32_t>(count));
    // Bytes from the start of the record to the string: type and size 8, bounds 16, mode and
    // scales 12, then 40 for position, count, string offset, options, rectangle and advance
    // offset.
    constexpr std::size_t kStringOffset = 76;
    // Rounded up to whole 32-bit words so that the advances start aligned. Three characters take 6
    // bytes, rounded to 8, which puts the advances at offset 84.
    const std::size_t stringBytes = (count * 2 + 3) / 4 * 4;
    Put32(out, static_cast<std::uint32_t>(kStringOffset));
    Put32(out, options);
    for (int i = 0; i < 4; ++i)
        PutS32(out, clip ? clip[i] : 0);
    Put32(out, dx ? static_cast<std::uint32_t>(kStringOffset + stringBytes) : 0);
    for (const char16_t c : wide)
        Put16(out, c);
    // Fills the string's area up to the advance offset already written above; the two must agree,
    // or the advances would be read from the wrong place.
    while (emf_.Written() < kStringOffset + stringBytes)
        out.push_back('\0');
    if (dx) {
        for (std::size_t i = 0; i < count; ++i)
            PutS32(out, metafile_bytes::S16(dx + 2 * i));
    }
    emf_.End();
}

void WmfTranslator::TextOut(const WmfRecord& r) {
    // count, string (padded to a word), y, x
    const std::size_t count = static_cast<std::uint16_t>(r.Param(0));
    // An odd string is padded to a whole word: 5 characters take 3 words, so y is parameter 4 and
    // x parameter 5, and the record needs 12 bytes.
    const std::size_t textWords = (count + 1) / 2;
    if (count == 0 || 2 * (1 + textWords + 2) > r.paramBytes)
        return;
    Text(r.Param(2 + textWords), r.Param(1 + textWords), 0, nullptr, r.params + 2, count, nullptr);
}

void WmfTranslator::ExtTextOut(const WmfRecord& r) {
    // y, x, count, options, [clip rectangle], string, [character advances]
    constexpr std::uint16_t kOpaque = 0x0002, kClipped = 0x0004;
    const std::size_t count = static_cast<std::uint16_t>(r.Param(2));
    const std::uint16_t options = static_cast<std::uint16_t>(r.Param(3));
    // A byte offset, past the four words for y, x, count and options. The rectangle, when there is
    // one, moves it to 16.
    std::size_t at = 8;
    int clip[4] = {0, 0, 0, 0};
    // The rectangle is stored only when one of these flags is set; otherwise the string follows
    // the options directly.
    const bool hasClip = options & (kOpaque | kClipped);
    if (hasClip) {
        for (std::size_t i = 0; i < 4; ++i)
            clip[i] = r.Param(4 + i); // left, top, right, bottom
        at += 8;
    }
    if (count == 0 || at + count > r.paramBytes)
        return;
    // The advances start on a word boundary: with no rectangle and 5 characters, at 8 + 6 = 14.
    const std::size_t dxAt = at + (count + 1) / 2 * 2;
    // The advances are optional and no flag announces them, so the record's length decides. A list
    // too short for every character is left out entirely.
    const bool hasDx = dxAt + count * 2 <= r.paramBytes;
    Text(r.Param(1), r.Param(0), options, hasClip ? clip : nullptr, r.params + at, count,
         hasDx ? r.params + dxAt : nullptr);
}

void WmfTranslator::CreateObject(const WmfRecord& r) {
    // The slot is taken before the kind of object is looked at, because all kinds share one
    // numbering.
    const int slot = slots_.Take();
    if (slot < 0)
        return;
    const std::int32_t handle = Handle(slot);
    const auto p = [&r](std::size_t i) { return r.Param(i); };
    const auto color = [&r](std::size_t i) {
        return static_cast<std::int32_t>(static_cast<std::uint16_t>(r.Param(i)) |
                                         static_cast<std::uint32_t>(r.Param(i + 1)) << 16);
    };
    switch (r.function) {
    case 0x02FA: // style, width (x, y), colour
        // An EMF pen width is a point of which x is the width, so y is written as 0. The colour
        // starts at word 3, after the style and both width words.
        emf_.Record(emr::kCreatePen, {handle, static_cast<std::uint16_t>(p(0)), p(1), 0, color(3)});
        return;
    case 0x02FC: { // style, colour, hatch; pattern styles need a bitmap it has not
        const int style = static_cast<std::uint16_t>(p(0));
        // Styles 0 to 2 are solid, hollow and hatched and need nothing but these fields. A higher
        // style becomes 0, a solid brush in the stored colour.
        emf_.Record(emr::kCreateBrushIndirect,
                    {handle, style <= 2 ? style : 0, color(1), static_cast<std::uint16_t>(p(3))});
        return;
    }
    case 0x02FB: { // height, width, escapement, orientation, weight, 8 bytes, face
        std::string& out = emf_.Begin(emr::kExtCreateFontIndirectW);
        PutS32(out, handle);
        // The five measures keep their sign: a negative font height has a meaning of its own in
        // GDI, asking for character height instead of cell height.
        for (std::size_t i = 0; i < 5; ++i)
            PutS32(out, p(i));
        const std::size_t flagsAt = 10;
        // The single-byte font attributes follow the five words, at bytes 10 to 17. Those beyond
        // the end of a short record become 0.
        for (std::size_t i = 0; i < 8; ++i)
            out.push_back(flagsAt + i < r.paramBytes ? static_cast<char>(r.params[flagsAt + i])
                                                     : '\0');
        const std::size_t faceAt = 18;
        std::size_t face = 0;
        // Stops at the terminator, the end of the record or 31 characters, whichever comes first,
        // so the 32-unit name field keeps at least one zero at its end.
        while (face < 31 && faceAt + face < r.paramBytes && r.params[faceAt + face] != 0)
            ++face;
        std::u16string name = face ? Widen(r.params + faceAt, face) : std::u16string();
        // The field has a fixed size of 32 units; resizing fills the rest with zeros.
        name.resize(32, u'\0');
        for (const char16_t c : name)
            Put16(out, c);
        emf_.End();
        return;
    }
    default:
        // Palettes, regions and bitmap brushes still take their slot; a
        // hollow brush stands in so what selects them draws no wrong fill.
        emf_.Record(emr::kCreateBrushIndirect, {handle, 1, 0, 0});
        return;
    }
}

void WmfTranslator::Bitmap(const WmfRecord& r) {
    // StretchDIB: rop, usage, source h, w, y, x, destination h, w, y, x, DIB
    // DIBStretchBlt: rop, source h, w, y, x, destination h, w, y, x, DIB
    // DIBBitBlt: rop, source y, x, h, w, destination y, x, DIB
    const bool stretchDib = r.function == 0x0F43;
    const bool bitBlt = r.function == 0x0940;
    // Index of the source height. StretchDIB has a usage word after the raster operation, which
    // shifts the later parameters by one: its bitmap starts at byte 22, that of DIBStretchBlt at
    // byte 20.
    const std::size_t first = stretchDib ? 3 : 2;
    int srcH, srcW, srcY, srcX, dstH, dstW, dstY, dstX;
    std::size_t dibAt;
    if (bitBlt) {
        srcY = r.Param(2);
        srcX = r.Param(3);
        // A plain copy does not scale, so one stored size serves as both source and destination.
        srcH = dstH = r.Param(4);
        srcW = dstW = r.Param(5);
        dstY = r.Param(6);
        dstX = r.Param(7);
        dibAt = 2 * 8;
    } else {
        srcH = r.Param(first);
        srcW = r.Param(first + 1);
        srcY = r.Param(first + 2);
        srcX = r.Param(first + 3);
        dstH = r.Param(first + 4);
        dstW = r.Param(first + 5);
        dstY = r.Param(first + 6);
        dstX = r.Param(first + 7);
        dibAt = 2 * (first + 8);
    }
    if (dibAt + 40 > r.paramBytes)
        return; // no bitmap: a pattern fill of the destination
    const std::uint8_t* dib = r.params + dibAt;
    const std::size_t dibBytes = r.paramBytes - dibAt;
    const std::uint32_t headerBytes = U32(dib);
    // Shorter headers, such as the old 12-byte core header, have their fields elsewhere, so the
    // fixed offsets below would misread them.
    if (headerBytes < 40 || headerBytes > dibBytes)
        return;
    const std::uint16_t bitCount = U16(dib + 14);
    const std::uint32_t compression = U32(dib + 16);
    // Held in 64 bits because the file supplies this number: multiplied by the entry size it could
    // wrap round in 32 bits and pass the length check below.
    std::uint64_t colors = U32(dib + 32);
    // A stored 0 stands for a full colour table at depths up to 8 bits: 4 bits per pixel mean 16
    // entries.
    if (colors == 0 && bitCount <= 8)
        colors = std::uint64_t{1} << bitCount;
    const std::uint32_t usage = stretchDib ? static_cast<std::uint16_t>(r.Param(2)) : 0;
    // With usage 1 the table holds 16-bit palette indexes instead of 4-byte colours. A 4-bit
    // bitmap with a 40-byte header and full colour table has 40 + 16 * 4 = 104 bytes before its
    // pixels.
    std::uint64_t infoBytes = headerBytes + colors * (usage == 1 ? 2 : 4);
    if (compression == 3 && headerBytes == 40) // BI_BITFIELDS masks follow the header
        infoBytes += 12;
    // At least one byte must remain for the pixels. Passing this test also keeps the subtraction
    // for `bits` above zero.
    if (infoBytes >= dibBytes)
        return;
    const std::uint32_t rop =
        static_cast<std::uint16_t>(r.Param(0)) | static_cast<std::uint32_t>(r.Param(1)) << 16;
    std::string& out = emf_.Begin(emr::kStretchDiBits);
    for (const int value : {dstX, dstY, dstX + dstW, dstY + dstH}) // bounds
        PutS32(out, value);
    // Length of the fixed part: type and size 8, bounds 16, six coordinates 24, four offsets and
    // sizes 16, usage and raster operation 8, destination size 8. It must change with the fields
    // written here.
    constexpr std::uint32_t kInfoOffset = 80;
    const auto info = static_cast<std::uint32_t>(infoBytes);
    const auto bits = static_cast<std::uint32_t>(dibBytes - infoBytes);
    for (const std::int32_t value : {dstX, dstY, srcX, srcY, srcW, srcH})
        PutS32(out, value);
    Put32(out, kInfoOffset);
    Put32(out, info);
    Put32(out, kInfoOffset + info);
    Put32(out, bits);
    Put32(out, usage);
    // A raster operation of 0 is replaced by a plain copy of the source.
    Put32(out, rop ? rop : kSrcCopy);
    PutS32(out, dstW);
    PutS32(out, dstH);
    // Header, colour table and pixels already lie one after another in the WMF, so a single copy
    // puts the pixels at the offset given above, 80 plus the info size.
    out.append(reinterpret_cast<const char*>(dib), dibBytes);
    emf_.End();
}

} // namespace

std::string WithDefaultExtents(const std::uint8_t* bytes, std::size_t count) {
    // The length is tested before the fields are read, since the signature sits at offset 40.
    if (!bytes || count < kEmfHeaderMinimum || U32(bytes) != emr::kHeader ||
        U32(bytes + 40) != kEmfSignature)
        return {};
    // The header's own size is used, not the minimum, as later kinds of EMF header are longer and
    // the records start after the whole of it.
    const std::uint32_t headerBytes = U32(bytes + 4);
    if (headerBytes < kEmfHeaderMinimum || headerBytes > count || headerBytes % 4 != 0)
        return {};
    // After the comments that open the file: an EMF+ header must stay first.
    std::size_t at = headerBytes;
    while (at + 8 <= count && U32(bytes + at) == emr::kComment) {
        const std::uint32_t size = U32(bytes + at + 4);
        // Written as a subtraction so that a huge size cannot overflow the test. On a bad size the
        // walk stops there, and the rest of the file is copied unchanged after the inserted
        // records.
        if (size < 8 || size > count - at)
            break;
        at += size;
    }
    // Used only to encode the two records; its body is spliced in without Finish, because the file
    // has its own header and end record.
    EmfWriter defaults;
    // These stand before any extents the file sets itself, so those still win when the file is
    // played.
    defaults.Record(emr::kSetWindowExtEx, {1, 1});
    defaults.Record(emr::kSetViewportExtEx, {1, 1});
    std::string out(reinterpret_cast<const char*>(bytes), at);
    out += defaults.body();
    out.append(reinterpret_cast<const char*>(bytes + at), count - at);
    // The header's totals must take in the insertion: two records of 16 bytes each add 32 to the
    // size at offset 48 and 2 to the count at offset 52.
    Set32(out, 48, static_cast<std::uint32_t>(out.size()));
    Set32(out, 52, U32(bytes + 52) + static_cast<std::uint32_t>(defaults.records()));
    return out;
}

std::string WmfToEmf(const std::uint8_t* bytes, std::size_t count, int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    const std::optional<WmfFrame> frame = ReadWmfFrame(bytes, count);
    if (!frame)
        return {};
    // From here on offsets count from the standard WMF header, which lies further in when the file
    // opens with a placeable header.
    const std::uint8_t* wmf = bytes + frame->headerOffset;
    const std::size_t wmfBytes = count - frame->headerOffset;
    // GDI's object table is as large as the header says; writers that
    // count too few still drew on the systems they were made for.
    WmfTranslator translator(*frame, width, height, std::max<std::size_t>(U16(wmf + 10), 64));
    WmfRecordReader reader(wmf, wmfBytes);
    WmfRecord record;
    bool drew = false;
    while (reader.Next(record)) {
        translator.Translate(record);
        drew = drew || IsWmfDrawingRecord(record.function);
    }
    // Damaged records, or none that draw, would pass for a blank picture.
    if (!reader.complete() || !drew)
        return {};
    return translator.Finish(width, height);
}

} // namespace picture
