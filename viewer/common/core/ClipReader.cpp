/*
 * Finds a clip's codec, frame size, rate and track count by walking the nested records of its
 * container. The path overload of Read opens the file for the stream overload, which picks the ISO
 * or the Matroska branch by the first four bytes. Each branch seeks from one top-level record to
 * the next, loads the descriptive ones into strings and walks those with a visitor. The payloads
 * handed to visitors are views into these strings, which must outlive the walk. An in-memory
 * record that does not fit its parent ends that walk, and what was gathered before it is kept.
 */
#include "viewer/common/core/ClipReader.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

namespace common {
namespace {

// The index of a long phone clip is a few megabytes; anything larger is not
// an index this reader will hold.
constexpr std::uint64_t kMaxIndexBytes = 32u << 20;
// Nesting deeper than the track descriptions ever go is not followed.
constexpr int kMaxDepth = 8;

constexpr std::string_view kClipExtensions[] = {".mp4", ".mov", ".m4v", ".mkv", ".webm"};

// Bytes of the stream at an offset; empty when they are not all there.
std::string ReadAt(std::istream& in, std::uint64_t offset, std::uint64_t size) {
    // A read that ran past the end leaves the stream failed, and seekg would then fail too;
    // clearing first makes each call independent.
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in)
        return {};
    // All of `size` is allocated before reading, so callers bound it first.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (static_cast<std::uint64_t>(in.gcount()) != size)
        return {};
    return bytes;
}

// Most significant byte first: 00 00 01 2C gives 300. A range outside `bytes` gives 0, which
// ReadTrack takes as "not stated", so missing boxes need no test of their own.
std::uint64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    // Compared by subtraction, since `at + count` could wrap round and pass.
    if (at > bytes.size() || count > bytes.size() - at)
        return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// ---- ISO base media (MP4, MOV, M4V) ----

struct Box {
    std::string_view type;
    std::string_view payload;
};

// The boxes directly inside `bytes`, each handed to `visit` until it says stop.
template <typename Visit> void ForEachBox(std::string_view bytes, Visit&& visit) {
    std::size_t at = 0;
    while (bytes.size() - at >= 8) {
        std::uint64_t size = BigEndian(bytes, at, 4);
        std::size_t header = 8;
        // Size 1 means the real size follows the type as eight bytes, for a 16-byte header; size 0
        // means the box runs to the end of its parent.
        if (size == 1) {
            if (bytes.size() - at < 16)
                return;
            size = BigEndian(bytes, at + 8, 8);
            header = 16;
        } else if (size == 0) {
            size = bytes.size() - at;
        }
        // The size includes the header. Refusing smaller ones keeps the payload length from
        // wrapping and `at` moving forward; the upper bound keeps `at` inside `bytes`.
        if (size < header || size > bytes.size() - at)
            return;
        const Box box{bytes.substr(at + 4, 4), bytes.substr(at + header, size - header)};
        if (!visit(box))
            return;
        at += static_cast<std::size_t>(size);
    }
}

// The first match wins. A missing box and one without payload both give an empty view.
std::string_view Child(std::string_view bytes, std::string_view type) {
    std::string_view found;
    ForEachBox(bytes, [&](const Box& box) {
        if (box.type != type)
            return true;
        found = box.payload;
        return false;
    });
    return found;
}

std::string_view Path(std::string_view bytes, std::initializer_list<std::string_view> types) {
    for (std::string_view type : types) {
        bytes = Child(bytes, type);
        if (bytes.empty())
            break;
    }
    return bytes;
}

// Sound and picture tracks both count as streams, but only the first picture track supplies the
// other facts; `videoSeen` carries that from one call to the next.
void ReadTrack(std::string_view trak, ClipFacts& facts, bool& videoSeen) {
    const std::string_view mdia = Child(trak, "mdia");
    const std::string_view handler = Child(mdia, "hdlr");
    // version and flags, pre-defined, then the handler type
    const std::string_view kind = handler.size() >= 12 ? handler.substr(8, 4) : std::string_view();
    if (kind == "soun") {
        ++facts.streams;
        return;
    }
    if (kind != "vide")
        return;
    ++facts.streams;
    if (videoSeen)
        return;
    videoSeen = true;
    const std::string_view stsd = Path(mdia, {"minf", "stbl", "stsd"});
    // version and flags, entry count, then the first sample entry
    if (stsd.size() >= 16) {
        // The 16 bytes tested above cover the eight skipped here plus the entry's own size and
        // type, so both substr calls stay in range. The offsets below count from the entry's
        // start; fields cut off by a short entry read as 0.
        const std::string_view entry = stsd.substr(8);
        facts.codec = ClipReader::CodecName(entry.substr(4, 4));
        facts.width = static_cast<std::uint32_t>(BigEndian(entry, 32, 2));
        facts.height = static_cast<std::uint32_t>(BigEndian(entry, 34, 2));
        const auto depth = static_cast<unsigned>(BigEndian(entry, 82, 2));
        // 0x18 is the "colour, no alpha" every writer puts there.
        if (depth > 0 && depth <= 48)
            facts.colourDepth = depth;
    }
    const std::string_view stsz = Path(mdia, {"minf", "stbl", "stsz"});
    facts.frames = BigEndian(stsz, 8, 4);
    const std::string_view mdhd = Child(mdia, "mdhd");
    // Version 1 widens the two dates and the duration from four bytes to eight, which moves the
    // scale from 12 to 20 and the duration from 16 to 24.
    const bool wide = !mdhd.empty() && mdhd[0] == 1;
    const std::uint64_t scale = BigEndian(mdhd, wide ? 20 : 12, 4);
    const std::uint64_t length = BigEndian(mdhd, wide ? 24 : 16, wide ? 8 : 4);
    // The length is in ticks of 1/scale second: 300 frames at scale 30000 over 300300 ticks give
    // about 29.97. If one of the three is 0, the rate stays 0.
    if (scale > 0 && length > 0 && facts.frames > 0)
        facts.rate = static_cast<double>(facts.frames) * static_cast<double>(scale) /
                     static_cast<double>(length);
}

bool ReadIsoMedia(std::istream& in, std::uint64_t size, ClipFacts& facts, std::string& error) {
    std::string moov;
    std::string brand;
    for (std::uint64_t at = 0; at + 8 <= size;) {
        // Sixteen bytes leave room for the long size form. Near the end only eight are asked for,
        // because ReadAt returns nothing for a partial read.
        const std::string head = ReadAt(in, at, 16 <= size - at ? 16 : 8);
        if (head.empty())
            break;
        std::uint64_t boxSize = BigEndian(head, 0, 4);
        std::uint64_t header = 8;
        if (boxSize == 1 && head.size() == 16) {
            boxSize = BigEndian(head, 8, 8);
            header = 16;
        } else if (boxSize == 0) {
            boxSize = size - at;
        }
        // Keeps `at` from passing `size`, so `size - at` cannot wrap. A clip cut off inside its
        // moov box stops here and is reported as an unknown header.
        if (boxSize < header || boxSize > size - at)
            break;
        const std::string_view type = std::string_view(head).substr(4, 4);
        if (type == "ftyp" && boxSize >= 12)
            brand = ReadAt(in, at + header, 4);
        if (type == "moov") {
            if (boxSize - header > kMaxIndexBytes) {
                error = "The clip's index is too large";
                return false;
            }
            moov = ReadAt(in, at + header, boxSize - header);
            break;
        }
        at += boxSize;
    }
    if (moov.empty()) {
        error = "Unknown file header";
        return false;
    }
    // Only an ftyp box met before moov sets the brand; without one the clip is called MP4.
    facts.container = brand == "qt  " ? "QuickTime" : "MP4";
    bool videoSeen = false;
    ForEachBox(moov, [&](const Box& box) {
        if (box.type == "trak")
            ReadTrack(box.payload, facts, videoSeen);
        return true;
    });
    if (!videoSeen) {
        error = "The clip holds no picture track";
        return false;
    }
    return true;
}

// ---- Matroska (MKV, WebM) ----

// An EBML variable-length number at `at`: its value and length in bytes.
// Element ids keep their marker bit; sizes lose it. An all-ones size is "unknown".
struct Vint {
    std::uint64_t value = 0;
    std::size_t length = 0;
    bool unknown = false;
};

// The zero bits before the first set bit give the length: 40 02 has one, so it takes two bytes. It
// reads as 2 without the marker and 0x4002 with it.
std::optional<Vint> ReadVint(std::string_view bytes, std::size_t at, bool keepMarker) {
    if (at >= bytes.size())
        return std::nullopt;
    const auto first = static_cast<unsigned char>(bytes[at]);
    // A zero byte holds no marker bit, and the loop below relies on finding one; with this test it
    // ends at length 8 at the latest.
    if (first == 0)
        return std::nullopt;
    std::size_t length = 1;
    while ((first & (0x80u >> (length - 1))) == 0)
        ++length;
    if (length > bytes.size() - at)
        return std::nullopt;
    Vint out;
    out.length = length;
    // The mask drops the marker: 0x7F for one byte, 0x3F for two, and 0 for eight, where the value
    // lies wholly in the bytes that follow.
    std::uint64_t value = keepMarker ? first : (first & ((0x80u >> (length - 1)) - 1));
    bool allOnes = value == ((0x80u >> (length - 1)) - 1);
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[at + i]);
        value = (value << 8) | b;
        allOnes = allOnes && b == 0xFF;
    }
    out.value = value;
    out.unknown = !keepMarker && allOnes;
    return out;
}

struct Element {
    std::uint64_t id;
    std::string_view payload;
};

// Unlike a box size, an element size leaves out the header, so 0 is valid and means an empty
// payload; the id and size bytes alone move `at` forward. An unknown size runs to the end of the
// parent.
template <typename Visit> void ForEachElement(std::string_view bytes, Visit&& visit) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto id = ReadVint(bytes, at, true);
        if (!id)
            return;
        const auto size = ReadVint(bytes, at + id->length, false);
        if (!size)
            return;
        const std::size_t start = at + id->length + size->length;
        const std::uint64_t length = size->unknown ? bytes.size() - start : size->value;
        if (length > bytes.size() - start)
            return;
        if (!visit(Element{id->value, bytes.substr(start, static_cast<std::size_t>(length))}))
            return;
        at = start + static_cast<std::size_t>(length);
    }
}

// Numbers are stored in as few bytes as the writer likes: 02 58 is 600. Empty payloads and those
// over eight bytes give 0.
std::uint64_t Unsigned(std::string_view payload) {
    return payload.size() <= 8 ? BigEndian(payload, 0, payload.size()) : 0;
}

// The bits are assembled as an integer and then copied unchanged, so the host's byte order does
// not matter. Other lengths give 0.
double Float(std::string_view payload) {
    if (payload.size() == 4) {
        const auto bits = static_cast<std::uint32_t>(BigEndian(payload, 0, 4));
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    if (payload.size() == 8) {
        const std::uint64_t bits = BigEndian(payload, 0, 8);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    return 0;
}

// Ids are written with their marker bit, as ReadVint returns them when `keepMarker` is true.
constexpr std::uint64_t kEbml = 0x1A45DFA3, kDocType = 0x4282, kSegment = 0x18538067,
                        kInfo = 0x1549A966, kTimecodeScale = 0x2AD7B1, kDuration = 0x4489,
                        kTracks = 0x1654AE6B, kTrackEntry = 0xAE, kTrackType = 0x83,
                        kCodecId = 0x86, kDefaultDuration = 0x23E383, kVideo = 0xE0,
                        kPixelWidth = 0xB0, kPixelHeight = 0xBA, kCluster = 0x1F43B675;

bool ReadMatroska(std::istream& in, std::uint64_t size, ClipFacts& facts, std::string& error) {
    // Set up front so that every early return carries it; success clears it at the end.
    error = "Unknown file header";
    // The EBML header and the segment's start are within the first bytes.
    const std::string start = ReadAt(in, 0, std::min<std::uint64_t>(size, 4096));
    std::uint64_t segmentAt = 0;
    std::uint64_t segmentEnd = 0;
    bool found = false;
    std::string docType;
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        const auto id = ReadVint(start, at, true);
        const auto length = id ? ReadVint(start, at + id->length, false) : std::nullopt;
        if (!id || !length)
            return false;
        const std::size_t body = at + id->length + length->length;
        if (id->value == kEbml && !length->unknown && length->value <= start.size() - body)
            ForEachElement(std::string_view(start).substr(body, length->value),
                           [&](const Element& e) {
                               if (e.id == kDocType)
                                   docType = std::string(e.payload);
                               return true;
                           });
        if (id->value == kSegment) {
            segmentAt = body;
            // An unknown size, or one larger than the stream, is cut to the stream's end, so an
            // unfinished or truncated file can still be described.
            segmentEnd =
                length->unknown || length->value > size - body ? size : body + length->value;
            found = true;
            break;
        }
        if (length->unknown || length->value > size - body)
            return false;
        at = static_cast<std::size_t>(body + length->value);
        if (at >= start.size())
            return false;
    }
    if (!found || (docType != "webm" && docType != "matroska"))
        return false;
    facts.container = docType == "webm" ? "WebM" : "Matroska";

    // The segment's top-level elements, read one by one: the track list and
    // the segment's facts come before the first cluster in every writer seen.
    std::string tracks;
    // One millisecond in nanoseconds, the format's default when no scale is stated.
    std::uint64_t timecodeScale = 1000000;
    double duration = 0;
    for (std::uint64_t pos = segmentAt; pos < segmentEnd;) {
        // Twelve bytes hold a four-byte id and an eight-byte size.
        const std::string head = ReadAt(in, pos, std::min<std::uint64_t>(12, segmentEnd - pos));
        const auto id = ReadVint(head, 0, true);
        const auto length = id ? ReadVint(head, id->length, false) : std::nullopt;
        // An element of unknown length also ends the search, as the start of the next one cannot
        // be worked out.
        if (!id || !length || length->unknown || id->value == kCluster)
            break;
        const std::uint64_t body = pos + id->length + length->length;
        if (length->value > segmentEnd - body)
            break;
        if (id->value == kInfo || id->value == kTracks) {
            if (length->value > kMaxIndexBytes)
                break;
            const std::string bytes = ReadAt(in, body, length->value);
            if (id->value == kTracks)
                tracks = bytes;
            else
                ForEachElement(bytes, [&](const Element& e) {
                    if (e.id == kTimecodeScale && Unsigned(e.payload) > 0)
                        timecodeScale = Unsigned(e.payload);
                    if (e.id == kDuration)
                        duration = Float(e.payload);
                    return true;
                });
        }
        pos = body + length->value;
    }
    bool videoSeen = false;
    ForEachElement(tracks, [&](const Element& entry) {
        if (entry.id != kTrackEntry)
            return true;
        std::uint64_t type = 0;
        std::uint64_t frameNs = 0;
        std::string_view codec;
        std::string_view video;
        // The children may come in any order, so they are collected before the track type decides
        // their use.
        ForEachElement(entry.payload, [&](const Element& e) {
            if (e.id == kTrackType)
                type = Unsigned(e.payload);
            else if (e.id == kCodecId)
                codec = e.payload;
            else if (e.id == kDefaultDuration)
                frameNs = Unsigned(e.payload);
            else if (e.id == kVideo)
                video = e.payload;
            return true;
        });
        // Type 1 is video and 2 is audio; other tracks, such as subtitles, are not counted.
        if (type == 1 || type == 2)
            ++facts.streams;
        if (type != 1 || videoSeen)
            return true;
        videoSeen = true;
        facts.codec = ClipReader::CodecName(codec);
        ForEachElement(video, [&](const Element& e) {
            if (e.id == kPixelWidth)
                facts.width = static_cast<std::uint32_t>(Unsigned(e.payload));
            else if (e.id == kPixelHeight)
                facts.height = static_cast<std::uint32_t>(Unsigned(e.payload));
            return true;
        });
        // A frame time of 40000000 ns gives 25 frames a second; a duration of 10000 ticks at the
        // default scale is 1e10 ns, so 250 frames. Without a frame time both facts stay 0.
        if (frameNs > 0) {
            facts.rate = 1e9 / static_cast<double>(frameNs);
            const double lengthNs = duration * static_cast<double>(timecodeScale);
            // The duration is a float from the file: NaN, negative and huge values fail this test,
            // which keeps the conversion to an integer in range.
            if (lengthNs > 0 && lengthNs < 1e18)
                facts.frames =
                    static_cast<std::uint64_t>(lengthNs / static_cast<double>(frameNs) + 0.5);
        }
        return true;
    });
    if (!videoSeen) {
        error = "The clip holds no picture track";
        return false;
    }
    error.clear();
    return true;
}

} // namespace

// Only the text from the last dot counts: "a.MP4" is accepted, "a.mp4.part" and a bare ".mp4" are
// not.
bool ClipReader::Handles(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const std::string extension = kit::AsciiLower(path.substr(dot));
    return std::find(std::begin(kClipExtensions), std::end(kClipExtensions), extension) !=
           std::end(kClipExtensions);
}

bool ClipReader::Read(const std::string& path, ClipFacts& facts, std::string& error) {
    // Opening a FIFO named like a clip would wait for a writer forever.
    if (!kit::IsRegularFile(path)) {
        error = "Unknown file header";
        return false;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "Unknown file header";
        return false;
    }
    const auto size = static_cast<std::uint64_t>(in.tellg());
    return Read(in, size, facts, error);
}

bool ClipReader::Read(std::istream& in, std::uint64_t size, ClipFacts& facts, std::string& error) {
    // The branches add to the stream count and set only what they find, so facts from an earlier
    // clip must go first. After a failure `facts` may be partly filled.
    facts = ClipFacts();
    error.clear();
    const std::string magic = ReadAt(in, 0, std::min<std::uint64_t>(size, 4));
    // By content, not by name: a WebM renamed .mp4 still tells its facts.
    if (magic == "\x1A\x45\xDF\xA3")
        return ReadMatroska(in, size, facts, error);
    return ReadIsoMedia(in, size, facts, error);
}

// The whole code must match, case included. ISO codes have four characters, Matroska ids are
// longer strings, and both share this table.
std::string ClipReader::CodecName(std::string_view code) {
    static const std::pair<std::string_view, const char*> kNames[] = {
        {"avc1", "H.264"},
        {"avc3", "H.264"},
        {"V_MPEG4/ISO/AVC", "H.264"},
        {"hvc1", "HEVC (H.265)"},
        {"hev1", "HEVC (H.265)"},
        {"V_MPEGH/ISO/HEVC", "HEVC (H.265)"},
        {"vp09", "VP9"},
        {"V_VP9", "VP9"},
        {"vp08", "VP8"},
        {"V_VP8", "VP8"},
        {"av01", "AV1"},
        {"V_AV1", "AV1"},
        {"mp4v", "MPEG-4 Part 2"},
        {"V_MPEG4/ISO/ASP", "MPEG-4 Part 2"},
        {"jpeg", "Motion JPEG"},
        {"mjpa", "Motion JPEG"},
        {"V_MJPEG", "Motion JPEG"},
        {"apch", "ProRes"},
        {"apcn", "ProRes"},
    };
    for (const auto& [known, name] : kNames)
        if (code == known)
            return name;
    // Unknown codes are shown as they are, printable bytes only.
    std::string shown;
    // The code comes from the file, so its length is capped at 32 and each unprintable byte
    // becomes a question mark.
    for (char c : code.substr(0, 32))
        shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    return shown.empty() ? "Unknown" : shown;
}

} // namespace common
