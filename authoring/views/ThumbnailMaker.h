#pragma once
// Makes the reduced picture of one thumbnail. Runs on the worker thread, so it
// touches nothing but files and QImages.

#include <QImage>

#include <functional>
#include <string>

namespace authoring {

/// The bitmap of one thumbnail fitted into a `box` x `box` square (88 times
/// the screen's pixel ratio), or a null image when the picture cannot be loaded.
using ThumbnailMaker =
    std::function<QImage(const std::string& path, const std::string& password, int box)>;

/// The picture of the built-in video stand-in.
inline constexpr int kVideoPictureResource = 148;

/// Videos get the built-in video picture; JPEGs with a fitting EXIF preview
/// are made from it; everything else is decoded at thumbnail size.
QImage MakeThumbnail(const std::string& path, const std::string& password, int box = 88);

/// Only the EXIF preview of a JPEG file, already at thumbnail size; null
/// when the file has none that fits.
QImage ThumbnailFromEmbeddedPreview(const std::string& path, int box = 88);

} // namespace authoring
