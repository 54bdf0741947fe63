/*
 * Opens the bytes in libexiv2, lists the previews it finds and copies the largest out with its
 * size and the RAW's orientation. The result owns its bytes, so it stays valid after the library's
 * objects are gone. After the set-up, the work runs under the lock shared with the caption reader.
 */
#include "platform/metadata/RawPreview.h"

#include "platform/metadata/ExivSetup.h"

#include <exiv2/exiv2.hpp>

#include <climits>

// libexiv2 0.27 hands out std::auto_ptr (see PictureCaption.cpp).
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace platform {

std::optional<RawPreview> LargestRawPreview(const std::uint8_t* bytes, std::size_t count) {
    // libexiv2 takes the size as a long, so a larger count is turned away before the cast below
    // could change it.
    if (bytes == nullptr || count == 0 || count > static_cast<std::size_t>(LONG_MAX))
        return std::nullopt;
    PrepareExiv();
    const std::lock_guard<std::mutex> lock(ExivMutex());
    try {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(bytes, static_cast<long>(count));
        if (image.get() == nullptr)
            return std::nullopt;
        image->readMetadata();
        const Exiv2::PreviewManager previews(*image);
        const Exiv2::PreviewPropertiesList list = previews.getPreviewProperties();
        if (list.empty())
            return std::nullopt;
        // Sorted by size, the smallest first.
        const Exiv2::PreviewImage largest = previews.getPreviewImage(list.back());
        RawPreview preview;
        preview.bytes.assign(reinterpret_cast<const char*>(largest.pData()), largest.size());
        preview.width = static_cast<int>(largest.width());
        preview.height = static_cast<int>(largest.height());
        const Exiv2::ExifData& exif = image->exifData();
        const auto it = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
        if (it != exif.end() && it->count() > 0) {
            const long value = it->toLong();
            // Outside 1 to 8 the default stays: a stored 6 is handed on as 6, a stored 0 or 9
            // gives 1.
            if (value >= 1 && value <= 8)
                preview.orientation = static_cast<int>(value);
        }
        if (preview.bytes.empty())
            return std::nullopt;
        return preview;
    } catch (const std::exception&) {
        // Damaged files are ordinary: no preview.
        return std::nullopt;
    }
}

} // namespace platform
