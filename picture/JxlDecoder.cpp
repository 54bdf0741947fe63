/*
 * Decodes the first frame of a JPEG XL file to 8-bit RGB or RGBA rows and passes them to
 * AdoptDecodedRows. DecodeJxl loops over decoder events: the header event settles the pixel
 * format, the buffer request takes memory for that format, and the full-image event ends the loop.
 * JxlSize stops at the header. Both check Allowed before they use Upright.
 */
#include "picture/JxlDecoder.h"

#include "picture/DrawableImage.h"

#include <jxl/decode.h>
#include <jxl/decode_cxx.h>
#include <jxl/resizable_parallel_runner.h>
#include <jxl/resizable_parallel_runner_cxx.h>

#include <algorithm>
#include <vector>

namespace picture {
namespace {

/// Orientations 5 to 8 turn the picture by a quarter: its sides swap.
PixelSize Upright(const JxlBasicInfo& info) {
    const auto width = static_cast<int>(info.xsize);
    const auto height = static_cast<int>(info.ysize);
    return info.orientation >= JXL_ORIENT_TRANSPOSE ? PixelSize{height, width}
                                                    : PixelSize{width, height};
}

// A picture with a zero side fails here as well, so DecodeJxl refuses it as TooLarge.
bool Allowed(const JxlBasicInfo& info) {
    return info.xsize > 0 && info.ysize > 0 && IsAllowedPictureSize(info.xsize, info.ysize);
}

// A picture is decoded on a few threads: more help little at photo sizes, and
// the show's other pictures decode beside it.
constexpr std::size_t kMostThreads = 4;

} // namespace

DecodedPicture DecodeJxl(const std::uint8_t* bytes, std::size_t count,
                         const DecodeRequest& request) {
    const JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    const JxlResizableParallelRunnerPtr runner = JxlResizableParallelRunnerMake(nullptr);
    if (!decoder || !runner)
        return RefusedPicture(PictureRefusal::NoMemory);
    if (JxlDecoderSetParallelRunner(decoder.get(), JxlResizableParallelRunner, runner.get()) !=
            JXL_DEC_SUCCESS ||
        JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) !=
            JXL_DEC_SUCCESS ||
        JxlDecoderSetInput(decoder.get(), bytes, count) != JXL_DEC_SUCCESS)
        return UndecodablePicture(PictureFormat::Jxl, "the decoder could not be set up");
    // The whole file was given in one piece; this tells the decoder that nothing follows.
    JxlDecoderCloseInput(decoder.get());

    // These outlive single events: the header event fills `info` and `format`, and the later
    // events read them.
    JxlBasicInfo info{};
    JxlPixelFormat format{};
    std::vector<std::uint8_t> pixels;
    for (;;) {
        switch (JxlDecoderProcessInput(decoder.get())) {
        case JXL_DEC_BASIC_INFO:
            if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
                return UndecodablePicture(PictureFormat::Jxl, "its header is damaged");
            // Before any pixel memory: a small file may claim a huge picture.
            if (!Allowed(info))
                return RefusedPicture(PictureRefusal::TooLarge);
            // The thread count can only be chosen once the size is known. A suggestion of 9
            // becomes 4, and one of 2 stays 2.
            JxlResizableParallelRunnerSetThreads(
                runner.get(),
                std::min(kMostThreads,
                         static_cast<std::size_t>(
                             JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize))));
            // With 8 alpha bits this asks for 4 channels, with none for 3. The last 0 asks for no
            // row padding, which the stride passed to AdoptDecodedRows relies on.
            format = {info.alpha_bits > 0 ? 4u : 3u, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
            break;
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
            std::size_t size = 0;
            if (JxlDecoderImageOutBufferSize(decoder.get(), &format, &size) != JXL_DEC_SUCCESS)
                return UndecodablePicture(PictureFormat::Jxl, "its frame is damaged");
            // The decoder writes straight into this vector, so it must not be resized again before
            // the full-image event.
            pixels.resize(size);
            if (JxlDecoderSetImageOutBuffer(decoder.get(), &format, pixels.data(), size) !=
                JXL_DEC_SUCCESS)
                return UndecodablePicture(PictureFormat::Jxl, "its frame is damaged");
            break;
        }
        case JXL_DEC_FULL_IMAGE: {
            // The first frame is the still; an animation's others are not read.
            const PixelSize full = Upright(info);
            // Rows are tightly packed: 1000 pixels with alpha make a stride of 4000 bytes.
            const int channels = static_cast<int>(format.num_channels);
            return AdoptDecodedRows(pixels.data(), full.width, full.height, full.width * channels,
                                    channels == 4, full, DecodeSizeFor(full, request.hint));
        }
        // All input was given at the start, so the file is cut short; going round again could
        // never finish.
        case JXL_DEC_NEED_MORE_INPUT:
            return RefusedPicture(PictureRefusal::Damaged);
        // A finished frame returns above, so getting here means that none was delivered.
        case JXL_DEC_SUCCESS:
            return UndecodablePicture(PictureFormat::Jxl, "it holds no frame");
        case JXL_DEC_ERROR:
            return UndecodablePicture(PictureFormat::Jxl, "the decoder found its bytes damaged");
        default:
            // Events not subscribed to (colour profile, preview) pass by.
            break;
        }
    }
}

// Subscribes to the header event alone, so a single JxlDecoderProcessInput call is enough and no
// pixel buffer or thread runner is needed. Any other outcome of that call, cut-off input included,
// gives nothing.
std::optional<PixelSize> JxlSize(const std::uint8_t* bytes, std::size_t count) {
    const JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    if (!decoder ||
        JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO) != JXL_DEC_SUCCESS ||
        JxlDecoderSetInput(decoder.get(), bytes, count) != JXL_DEC_SUCCESS)
        return std::nullopt;
    JxlDecoderCloseInput(decoder.get());
    JxlBasicInfo info{};
    if (JxlDecoderProcessInput(decoder.get()) != JXL_DEC_BASIC_INFO ||
        JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS || !Allowed(info))
        return std::nullopt;
    return Upright(info);
}

} // namespace picture
