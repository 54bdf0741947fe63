#include "picture/HeifDecoder.h"

#include "picture/DrawableImage.h"

#include <libheif/heif.h>

#include <climits>
#include <memory>

namespace picture {
namespace {

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsFree {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleRelease>;
using Image = std::unique_ptr<heif_image, ImageRelease>;

/// The file's boxes read in place: the bytes outlive the context.
struct OpenedFile {
    Context context;
    Handle primary;
    heif_error error{heif_error_Ok, heif_suberror_Unspecified, ""};
};

OpenedFile Open(const std::uint8_t* bytes, std::size_t count) {
    OpenedFile file;
    file.context.reset(heif_context_alloc());
    if (!file.context) {
        file.error = {heif_error_Memory_allocation_error, heif_suberror_Unspecified,
                      "no memory for the decoder"};
        return file;
    }
    file.error =
        heif_context_read_from_memory_without_copy(file.context.get(), bytes, count, nullptr);
    if (file.error.code != heif_error_Ok)
        return file;
    heif_image_handle* primary = nullptr;
    file.error = heif_context_get_primary_image_handle(file.context.get(), &primary);
    file.primary.reset(primary);
    return file;
}

/// The size the decoder gives: after the file's rotation and cropping.
PixelSize UprightSize(const heif_image_handle* handle) {
    return {heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)};
}

/// The embedded thumbnail when it is at least as large as the picture will be
/// drawn: a phone's 320-pixel thumbnail decodes a hundred times faster than
/// its 12-megapixel picture.
Handle ThumbnailCovering(heif_image_handle* primary, PixelSize target) {
    const int count = heif_image_handle_get_number_of_thumbnails(primary);
    if (count <= 0)
        return {};
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_thumbnail_IDs(primary, &id, 1) != 1)
        return {};
    heif_image_handle* thumbnail = nullptr;
    if (heif_image_handle_get_thumbnail(primary, id, &thumbnail).code != heif_error_Ok)
        return {};
    Handle owned(thumbnail);
    const PixelSize size = UprightSize(thumbnail);
    if (size.width < target.width || size.height < target.height)
        return {};
    return owned;
}

} // namespace

DecodedPicture DecodeHeif(const std::uint8_t* bytes, std::size_t count, PictureFormat format,
                          const DecodeRequest& request) {
    if (count > static_cast<std::size_t>(INT_MAX))
        return RefusedPicture(PictureRefusal::TooLarge);
    OpenedFile file = Open(bytes, count);
    if (file.error.code != heif_error_Ok || !file.primary)
        return UndecodablePicture(format, file.error.message ? file.error.message : "");
    const PixelSize full = UprightSize(file.primary.get());
    // Checked before the decoder takes memory for the pixels: a small file may
    // claim a picture of gigabytes.
    if (!IsAllowedPictureSize(full.width, full.height) || full.isEmpty())
        return RefusedPicture(PictureRefusal::TooLarge);
    const PixelSize target = DecodeSizeFor(full, request.hint);
    Handle thumbnail = target == full ? Handle() : ThumbnailCovering(file.primary.get(), target);
    heif_image_handle* chosen = thumbnail ? thumbnail.get() : file.primary.get();

    const bool alpha = heif_image_handle_has_alpha_channel(chosen) != 0;
    // The defaults apply the file's rotation, mirroring and cropping; that is
    // the picture's orientation, and no EXIF Orientation is applied after it.
    std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
    heif_image* decoded = nullptr;
    const heif_error error = heif_decode_image(
        chosen, &decoded, heif_colorspace_RGB,
        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
    Image image(decoded);
    if (error.code != heif_error_Ok || !image)
        return UndecodablePicture(format, error.message ? error.message : "");
    int stride = 0;
    const std::uint8_t* rows =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!rows || width <= 0 || height <= 0)
        return UndecodablePicture(format, "the decoder gave no pixels");
    // A thumbnail stands in for the picture at its own size. The primary
    // picture's decoded size is the truth where it differs from the header's.
    if (thumbnail)
        return AdoptDecodedRows(rows, width, height, stride, alpha, full, target);
    const PixelSize decodedSize{width, height};
    return AdoptDecodedRows(rows, width, height, stride, alpha, decodedSize,
                            DecodeSizeFor(decodedSize, request.hint));
}

std::optional<PixelSize> HeifSize(const std::uint8_t* bytes, std::size_t count) {
    if (count > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    const OpenedFile file = Open(bytes, count);
    if (file.error.code != heif_error_Ok || !file.primary)
        return std::nullopt;
    const PixelSize size = UprightSize(file.primary.get());
    if (size.isEmpty() || !IsAllowedPictureSize(size.width, size.height))
        return std::nullopt;
    return size;
}

} // namespace picture
