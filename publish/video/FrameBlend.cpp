#include "publish/video/FrameBlend.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace publish {

void BlendBytes(const std::uint8_t* __restrict from, const std::uint8_t* __restrict to,
                std::uint8_t* __restrict out, std::size_t count, int weight) {
    const auto w = static_cast<std::uint16_t>(std::clamp(weight, 0, kBlendWhole));
    const auto v = static_cast<std::uint16_t>(kBlendWhole - w);
    // 16-bit lanes: 255 * 256 + 128 fits, so the compiler packs eight or
    // sixteen bytes a step.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::uint8_t>((from[i] * v + to[i] * w + 128) >> 8);
}

QImage BlendFrames(const QImage& from, const QImage& to, int weight) {
    QImage out(from.size(), QImage::Format_RGB32);
    if (from.size() != to.size() || from.format() != QImage::Format_RGB32 ||
        to.format() != QImage::Format_RGB32) {
        // Frames come from the composer at one size and format; anything
        // else shows the incoming frame rather than reading past a row.
        return to.convertToFormat(QImage::Format_RGB32);
    }
    const auto rowBytes = static_cast<std::size_t>(from.width()) * 4;
    for (int y = 0; y < from.height(); ++y)
        BlendBytes(from.constScanLine(y), to.constScanLine(y), out.scanLine(y), rowBytes, weight);
    return out;
}

int BlendWeight(double fraction) {
    return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * kBlendWhole));
}

} // namespace publish
