#pragma once
// Photo-like test pictures made on the spot: smooth colour fields with fine
// grain, so that JPEG files come out about as large and as slow to decode as
// camera pictures of the same size.

#include <QImage>
#include <QString>

namespace bench {

/// A picture of `width` x `height`; `seed` varies the content.
QImage SyntheticPhoto(int width, int height, unsigned seed);

/// Writes it as a baseline JPEG of quality 90; false on failure.
bool WriteSyntheticJpeg(const QString& path, int width, int height, unsigned seed);

} // namespace bench
