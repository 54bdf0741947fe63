/*
 * Gives each refusal a fixed text. None, like a value outside the enum, yields an empty string and
 * not null, so the result can be appended unchecked; the texts are literals that nobody frees.
 */
#include "picture/core/PictureRefusal.h"

#include "picture/core/PictureGeometry.h"

namespace picture {

// The limit is 268435456 pixels, so the division gives 268. A limit with another count of whole
// millions stops the build until the message is changed too.
static_assert(kMaxPicturePixels / 1000000 == 268, "the too-large text names the limit");

const char* RefusalText(PictureRefusal refusal) {
    switch (refusal) {
    case PictureRefusal::None:
        break;
    case PictureRefusal::Empty:
        return "the file is empty";
    case PictureRefusal::UnknownFormat:
        return "not a picture in a format the suite shows (JPEG, GIF, BMP, DIB, ICO, WMF, EMF, "
               "PNG, WebP, TIFF, HEIC, AVIF, JPEG XL)";
    case PictureRefusal::Damaged:
        return "the picture is damaged or cut off";
    case PictureRefusal::TooLarge:
        return "the picture is too large (more than 268 million pixels)";
    case PictureRefusal::NoMemory:
        return "not enough memory to decode the picture";
    case PictureRefusal::EmfPlusOnly:
        return "the picture is drawn with EMF+ records only, which cannot be shown";
    case PictureRefusal::DecoderFailed:
        return "the picture could not be decoded";
    }
    return "";
}

} // namespace picture
