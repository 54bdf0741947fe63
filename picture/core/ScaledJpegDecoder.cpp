#include "picture/core/ScaledJpegDecoder.h"

#include "picture/core/PictureGeometry.h"
#include "picture/core/PictureWorker.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <new>

#include <jpeglib.h>
// After jpeglib.h, which it builds on.
#include <jerror.h>

namespace picture {
namespace {

/// libjpeg reports fatal errors through error_exit, which by default ends the
/// process. Ours jumps back to the decode call instead.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1);
}

/// libjpeg fills a cut-off picture with grey and calls it done; the show
/// refuses such files, and so does every thumbnail: running out of bytes
/// before the end marker is fatal here. Other warnings (extra bytes, a
/// damaged restart interval) leave a picture the show displays too.
void CutOffIsFatal(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        JumpBack(info);
}

/// Nothing is printed from a worker thread.
void Quiet(j_common_ptr) {}

/// Adobe's encoders store CMYK inverted (0 is full ink); others do not.
void CmykToRgb(const std::uint8_t* cmyk, std::uint32_t* rgb, int width, bool inverted) {
    for (int x = 0; x < width; ++x, cmyk += 4) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        const auto r = static_cast<std::uint32_t>(c * k / 255);
        const auto g = static_cast<std::uint32_t>(m * k / 255);
        const auto b = static_cast<std::uint32_t>(y * k / 255);
        rgb[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

/// Reads the header, sets up the scaled decode and fills `out`.
bool Read(jpeg_decompress_struct& info, const std::uint8_t* bytes, std::size_t count,
          int minLongSide, JpegDetail detail, ScaledJpeg& out, std::vector<std::uint8_t>& cmykRow) {
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(count));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (!IsAllowedPictureSize(info.image_width, info.image_height))
        return false;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    if (cmyk)
        info.out_color_space = JCS_CMYK;
    else if (info.num_components == 1 || info.num_components == 3)
        // 0xFFRRGGBB in memory order, written by libjpeg itself.
        info.out_color_space =
            std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    else
        return false;
    const int width = static_cast<int>(info.image_width);
    const int height = static_cast<int>(info.image_height);
    info.scale_num = static_cast<unsigned>(JpegScaleEighths(width, height, minLongSide));
    info.scale_denom = 8;
    const bool fine = detail == JpegDetail::Fine;
    info.dct_method = fine ? JDCT_ISLOW : JDCT_IFAST;
    info.do_fancy_upsampling = fine ? TRUE : FALSE;
    info.do_block_smoothing = FALSE;
    jpeg_calc_output_dimensions(&info);

    out.storedWidth = width;
    out.storedHeight = height;
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    try {
        out.rgb.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
        if (cmyk)
            cmykRow.resize(static_cast<std::size_t>(out.width) * 4);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!jpeg_start_decompress(&info))
        return false;
    while (info.output_scanline < info.output_height) {
        // A picture nobody waits for any more stops here; its rows go now.
        if (info.output_scanline % 64 == 0 && PictureWorkCancelled())
            return false;
        std::uint32_t* row = out.rgb.data() + static_cast<std::size_t>(info.output_scanline) *
                                                  static_cast<std::size_t>(out.width);
        JSAMPROW target = cmyk ? cmykRow.data() : reinterpret_cast<JSAMPROW>(row);
        if (jpeg_read_scanlines(&info, &target, 1) != 1)
            return false;
        if (cmyk)
            CmykToRgb(cmykRow.data(), row, out.width, info.saw_Adobe_marker);
    }
    // Reads on to the end marker: a file cut off after its last scan fails too.
    return jpeg_finish_decompress(&info) == TRUE;
}

/// libjpeg's own error handling: a fatal error jumps back here. Only
/// trivially destructible objects live in the frames a jump leaves; `out`
/// and `cmykRow` belong to the caller.
bool Decode(const std::uint8_t* bytes, std::size_t count, int minLongSide, JpegDetail detail,
            ScaledJpeg& out, std::vector<std::uint8_t>& cmykRow) {
    jpeg_decompress_struct info{};
    ErrorJump error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JumpBack;
    error.manager.emit_message = CutOffIsFatal;
    error.manager.output_message = Quiet;
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    const bool read = Read(info, bytes, count, minLongSide, detail, out, cmykRow);
    jpeg_destroy_decompress(&info);
    return read;
}

} // namespace

int JpegScaleEighths(int storedWidth, int storedHeight, int minLongSide) {
    const long long longSide = std::max(storedWidth, storedHeight);
    const long long needed = std::min<long long>(std::max(minLongSide, 1), longSide);
    for (int eighths = 1; eighths < 8; ++eighths)
        if ((longSide * eighths + 7) / 8 >= needed)
            return eighths;
    return 8;
}

std::optional<ScaledJpeg> DecodeScaledJpeg(const std::uint8_t* bytes, std::size_t count,
                                           int minLongSide, JpegDetail detail) {
    if (!bytes || count == 0)
        return std::nullopt;
    ScaledJpeg out;
    std::vector<std::uint8_t> cmykRow;
    if (!Decode(bytes, count, minLongSide, detail, out, cmykRow))
        return std::nullopt;
    return out;
}

} // namespace picture
