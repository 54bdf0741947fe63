/*
 * Brings decoder output into the two pixel formats used for drawing and builds the results for
 * pictures that were refused. AdoptDecodedRows wraps a library's buffer, then relies on DrawableAt
 * and Drawable to scale and convert it into memory of its own.
 */
#include "picture/DrawableImage.h"

#include <string>

namespace picture {

QImage Drawable(QImage image) {
    if (image.isNull())
        return image;
    const auto wanted =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() != wanted)
        image.convertTo(wanted);
    return image;
}

// The aspect ratio is not kept, so target must already have the right proportions.
QImage DrawableAt(QImage image, PixelSize target) {
    if (image.size() != QSize(target.width, target.height))
        image = image.scaled(target.width, target.height, Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    return Drawable(std::move(image));
}

DecodedPicture RefusedPicture(PictureRefusal refusal) {
    DecodedPicture result;
    result.refusal = refusal;
    return result;
}

// With the name AVIF and the reason "bad header" the detail reads "an AVIF file that could not be
// decoded: bad header".
DecodedPicture UndecodablePicture(PictureFormat format, std::string_view why) {
    DecodedPicture result = RefusedPicture(PictureRefusal::DecoderFailed);
    const std::string name = PictureFormatName(format);
    // "an AVIF", "a HEIC": the article follows the name's first sound.
    const bool vowel = name[0] == 'A' || name[0] == 'E' || name[0] == 'I' || name[0] == 'O';
    result.detail = std::string(vowel ? "an " : "a ") + name + " file that could not be decoded";
    if (!why.empty())
        result.detail += ": " + std::string(why);
    return result;
}

DecodedPicture AdoptDecodedRows(const unsigned char* rows, int width, int height, int stride,
                                bool alpha, PixelSize full, PixelSize target) {
    DecodedPicture result;
    result.full = full;
    // This image only points at rows, so the buffer must stay valid until the function returns.
    const QImage view(rows, width, height, stride,
                      alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    // Neither format is a drawable one, so scaling or converting copies the
    // rows out of the library's buffer before it is freed.
    result.image = DrawableAt(view, target);
    // An image still pointing at rows would dangle once the buffer is freed, so it is dropped and
    // reported like a failed allocation.
    if (result.image.isNull() || result.image.constBits() == rows) {
        result.image = QImage();
        result.refusal = PictureRefusal::NoMemory;
    }
    return result;
}

} // namespace picture
