#pragma once
// Makes the reduced picture of one thumbnail. Runs on the worker thread, so it
// touches nothing but files and QImages.

#include <QImage>

#include <functional>
#include <string>

namespace authoring {

/// The bitmap of one thumbnail, or a null image when the picture cannot be loaded.
using ThumbnailMaker = std::function<QImage(const std::string& path, const std::string& password)>;

/// The picture of the built-in video stand-in.
inline constexpr int kVideoPictureResource = 148;

/// Videos get the built-in video picture; JPEGs with a fitting EXIF preview
/// are made from it; everything else is decoded at thumbnail size.
QImage MakeThumbnail(const std::string& path, const std::string& password);

/// Only the EXIF preview of a JPEG file, already at thumbnail size; null
/// when the file has none that fits.
QImage ThumbnailFromEmbeddedPreview(const std::string& path);

} // namespace authoring
