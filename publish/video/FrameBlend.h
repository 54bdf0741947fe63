#pragma once
// The mix of two frames for a cross-fade, byte by byte: the same weighted sum
// for each plane of an I420 frame as for the bytes of an RGB32 one. It runs
// for every frame of every transition of a video, so its loop is written to
// be vectorised (the file is built for that) and kept free of branches.

#include <cstddef>
#include <cstdint>

class QImage;

namespace publish {

/// The largest weight: `to` alone.
constexpr int kBlendWhole = 256;

/// out[i] = (from[i] * (256 - weight) + to[i] * weight + 128) / 256, weight 0 to 256.
void BlendBytes(const std::uint8_t* from, const std::uint8_t* to, std::uint8_t* out,
                std::size_t count, int weight);

/// A new RGB32 frame mixing two of the same size; `weight` as above.
QImage BlendFrames(const QImage& from, const QImage& to, int weight);

/// The weight for a fraction 0 to 1 of the way from `from` to `to`.
int BlendWeight(double fraction);

} // namespace publish
