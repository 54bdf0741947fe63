#pragma once
// What every decoder behind DecodePicture does with its pixels: bring them to
// the size they will be drawn at, in a format that draws fast, or say why not.

#include "picture/PictureDecoder.h"
#include "picture/core/PictureFormat.h"

#include <QImage>

#include <string_view>

namespace picture {

/// Raster pictures in the formats that draw fastest.
QImage Drawable(QImage image);

/// `image` scaled to exactly `target`, in a format that draws fast.
QImage DrawableAt(QImage image, PixelSize target);

/// A decoded picture that is refused for `refusal`.
DecodedPicture RefusedPicture(PictureRefusal refusal);

/// A picture of `format` that its decoder refused, saying what it said.
DecodedPicture UndecodablePicture(PictureFormat format, std::string_view why);

/// 8-bit RGB or RGBA rows a library decoded (and still owns), upright,
/// copied into a drawable picture of `target` pixels whose own size is `full`.
DecodedPicture AdoptDecodedRows(const unsigned char* rows, int width, int height, int stride,
                                bool alpha, PixelSize full, PixelSize target);

} // namespace picture
