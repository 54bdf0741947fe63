/*
 * Recognises a metafile by its header and works out its frame in hundredths of a millimetre.
 * ReadMetafileHeader tries the EMF layout first, which has a signature to check, and hands
 * anything else to the WMF reader. Both readers refuse a frame without width or height, so a
 * header that is returned has positive sizes.
 */
#include "picture/core/MetafileHeader.h"

#include "picture/core/MetafileBytes.h"
#include "picture/core/PictureGeometry.h"
#include "picture/core/WmfRecords.h"

#include <cstdlib>

namespace picture {
namespace {

using metafile_bytes::S32;
using metafile_bytes::U16;
using metafile_bytes::U32;

constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr std::size_t kEmfHeaderMinimum = 88;
constexpr std::uint32_t kEmrComment = 70;
constexpr std::uint32_t kEmfPlusComment = 0x2B464D45; // "EMF+"
constexpr std::uint16_t kEmfPlusHeader = 0x4001;
constexpr std::uint16_t kEmfPlusDual = 0x0001;

std::optional<MetafileHeader> ReadWmf(const std::uint8_t* bytes, std::size_t size) {
    const std::optional<WmfFrame> frame = ReadWmfFrame(bytes, size);
    if (!frame)
        return std::nullopt;
    MetafileHeader header;
    header.kind = MetafileKind::Wmf;
    // 2540 HIMETRIC units make an inch: a frame 2880 units wide at 1440 per inch gives 5080. The
    // absolute value accepts mirrored frames, and a unitsPerInch of 0 makes MulDiv answer -1,
    // which the check below refuses.
    header.himetricWidth = MulDiv(std::abs(frame->right - frame->left), 2540, frame->unitsPerInch);
    header.himetricHeight = MulDiv(std::abs(frame->bottom - frame->top), 2540, frame->unitsPerInch);
    if (header.himetricWidth <= 0 || header.himetricHeight <= 0)
        return std::nullopt;
    return header;
}

/// An EMF+ header in the first record after the EMF header whose dual flag
/// is clear: the EMF records, if any, do not draw the picture.
bool IsEmfPlusOnly(const std::uint8_t* bytes, std::size_t size, std::size_t headerSize) {
    // ReadEmf has checked that headerSize is at most size, so the subtraction cannot wrap. The 20
    // bytes asked for reach to the end of the flags at offset 18, the last field read.
    const std::uint8_t* record = bytes + headerSize;
    const std::size_t left = size - headerSize;
    if (left < 20 || U32(record) != kEmrComment || U32(record + 4) < 20 || U32(record + 4) > left ||
        U32(record + 12) != kEmfPlusComment)
        return false;
    return U16(record + 16) == kEmfPlusHeader && (U16(record + 18) & kEmfPlusDual) == 0;
}

std::optional<MetafileHeader> ReadEmf(const std::uint8_t* bytes, std::size_t size) {
    if (size < kEmfHeaderMinimum || U32(bytes) != 1)
        return std::nullopt;
    const std::uint32_t recordSize = U32(bytes + 4);
    if (recordSize < kEmfHeaderMinimum || recordSize > size || U32(bytes + 40) != kEmfSignature)
        return std::nullopt;
    // The corners are widened to 64 bits because their distance may not fit 32: from -2000000000
    // to 2000000000 is 4000000000, which is refused below instead of wrapping.
    const std::int64_t left = S32(bytes + 24);
    const std::int64_t top = S32(bytes + 28);
    const std::int64_t right = S32(bytes + 32);
    const std::int64_t bottom = S32(bytes + 36);
    const std::int64_t width = right >= left ? right - left : left - right;
    const std::int64_t height = bottom >= top ? bottom - top : top - bottom;
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return std::nullopt;
    MetafileHeader header;
    header.kind = MetafileKind::Emf;
    header.himetricWidth = static_cast<int>(width);
    header.himetricHeight = static_cast<int>(height);
    header.emfPlusOnly = IsEmfPlusOnly(bytes, size, recordSize);
    return header;
}

} // namespace

std::optional<MetafileHeader> ReadMetafileHeader(const std::uint8_t* bytes, std::size_t size) {
    if (!bytes)
        return std::nullopt;
    if (auto emf = ReadEmf(bytes, size))
        return emf;
    return ReadWmf(bytes, size);
}

} // namespace picture
