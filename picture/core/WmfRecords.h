#pragma once
// The records of a WMF, placeable or not, and the frame its drawing fills.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace picture {

/// One record: its function number and its parameter bytes.
struct WmfRecord {
    std::uint16_t function = 0;
    const std::uint8_t* params = nullptr;
    std::size_t paramBytes = 0;
    /// The signed 16-bit parameter `index`, 0 beyond the record's end.
    int Param(std::size_t index) const;
};

/// Walks the records after the WMF header; stops at the end record, at the
/// end of the bytes or at a record that does not fit.
class WmfRecordReader {
public:
    /// `bytes` starts at the 18-byte WMF header (after any placeable header).
    WmfRecordReader(const std::uint8_t* bytes, std::size_t size);
    bool Next(WmfRecord& record);
    /// True once the end record was read, or the last record ended with
    /// the bytes: the records were read whole, not stopped by damage.
    bool complete() const { return ended_ || at_ == size_; }

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t at_;
    bool ended_ = false;
};

/// Record function numbers the readers of WMF need.
namespace wmf {
inline constexpr std::uint16_t kEof = 0x0000;
inline constexpr std::uint16_t kSetMapMode = 0x0103;
inline constexpr std::uint16_t kSetWindowOrg = 0x020B;
inline constexpr std::uint16_t kSetWindowExt = 0x020C;
} // namespace wmf

/// True for the records that put something on the page (lines, shapes,
/// text, bitmaps), false for those that only change the drawing state.
bool IsWmfDrawingRecord(std::uint16_t function);

/// Where a WMF draws, in its logical units, and how large those are.
struct WmfFrame {
    /// Offset of the 18-byte WMF header: 22 after a placeable header, else 0.
    std::size_t headerOffset = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    /// Logical units per inch: the placeable header's, the mapping mode's,
    /// or 96 (a screen pixel) when the file does not say.
    int unitsPerInch = 96;
    bool placeable = false;
};

/// The frame of a WMF: a placeable header's box; else the window the records
/// set (SetWindowOrg/SetWindowExt); else the bounds of the points the records
/// draw. Nothing when the bytes are no WMF or the frame is empty.
std::optional<WmfFrame> ReadWmfFrame(const std::uint8_t* bytes, std::size_t size);

} // namespace picture
