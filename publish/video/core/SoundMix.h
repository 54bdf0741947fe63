#pragma once
// The show's sound as one stream: every stretch of the timeline added up,
// sample by sample, in order. Files are decoded when their first stretch
// comes and dropped after their last, so only the sounds playing now are
// held in memory.

#include "publish/video/core/VideoTimeline.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace publish {

/// Decoded sound: interleaved 16-bit stereo at the mix rate.
class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;
    /// False when the file cannot be decoded; it then stays silent.
    virtual bool Decode(const std::string& file, std::vector<std::int16_t>& pcm) = 0;
};

class SoundMix {
public:
    static constexpr int kChannels = 2;

    SoundMix(std::vector<SoundSpan> spans, int sampleRate, SoundDecoder& decoder);
    /// Mixes the next `frames` sample frames (both channels) into `out`.
    void Next(std::size_t frames, std::vector<std::int16_t>& out);
    /// Files that could not be decoded so far.
    const std::vector<std::string>& Failed() const { return failed_; }
    /// Decoded files held now, for the memory bound.
    std::size_t HeldFiles() const { return held_.size(); }

private:
    std::int64_t SampleAt(std::int64_t ms) const { return ms * sampleRate_ / 1000; }
    const std::vector<std::int16_t>* Held(const std::string& file);

    std::vector<SoundSpan> spans_;
    int sampleRate_;
    SoundDecoder& decoder_;
    std::int64_t position_ = 0; ///< sample frames mixed so far
    std::map<std::string, std::vector<std::int16_t>> held_;
    std::map<std::string, std::int64_t> lastEnd_; ///< per file: when its last stretch ends
    std::vector<std::string> failed_;
    std::vector<std::int32_t> sum_;
};

} // namespace publish
