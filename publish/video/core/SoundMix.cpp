/*
 * Mixes overlapping sound spans into one stream, handed out in consecutive blocks. Next moves a
 * shared position forward, adds up the spans that touch the block, and clamps the sums to 16 bits.
 * Files are decoded when a block first needs them and released once their last span is over, so
 * memory follows what is playing.
 */
#include "publish/video/core/SoundMix.h"

#include <algorithm>
#include <limits>

namespace publish {

SoundMix::SoundMix(std::vector<SoundSpan> spans, int sampleRate, SoundDecoder& decoder)
    : spans_(std::move(spans)), sampleRate_(sampleRate), decoder_(decoder) {
    for (const SoundSpan& span : spans_) {
        // A file may occur in several spans; the latest end decides when its samples can go.
        std::int64_t& last = lastEnd_[span.file];
        last = std::max(last, SampleAt(span.endMs));
    }
}

const std::vector<std::int16_t>* SoundMix::Held(const std::string& file) {
    const auto found = held_.find(file);
    if (found != held_.end())
        return &found->second;
    // A file that failed once is skipped from then on and stays silent, instead of being decoded
    // again for every block.
    if (std::find(failed_.begin(), failed_.end(), file) != failed_.end())
        return nullptr;
    std::vector<std::int16_t> pcm;
    if (!decoder_.Decode(file, pcm)) {
        failed_.push_back(file);
        return nullptr;
    }
    return &held_.emplace(file, std::move(pcm)).first->second;
}

void SoundMix::Next(std::size_t frames, std::vector<std::int16_t>& out) {
    const std::int64_t begin = position_;
    const std::int64_t end = begin + static_cast<std::int64_t>(frames);
    sum_.assign(frames * kChannels, 0);
    for (const SoundSpan& span : spans_) {
        const std::int64_t spanBegin = SampleAt(span.startMs);
        const std::int64_t spanEnd = SampleAt(span.endMs);
        // Relies on the spans arriving sorted by start; an unsorted list would lose sounds here.
        if (spanBegin >= end)
            break; // sorted by start
        if (spanEnd <= begin)
            continue;
        const std::vector<std::int16_t>* pcm = Held(span.file);
        if (!pcm)
            continue;
        const std::int64_t fileFrames = static_cast<std::int64_t>(pcm->size()) / kChannels;
        const std::int64_t from = std::max(begin, spanBegin);
        const std::int64_t to = std::min(end, spanEnd);
        for (std::int64_t t = from; t < to; ++t) {
            // With a span starting at sample 48000 and a file offset of 24000 samples, t = 48100
            // reads file sample 24100.
            const std::int64_t at = t - spanBegin + SampleAt(span.fileOffsetMs);
            // A file shorter than its span leaves the rest silent.
            if (at >= fileFrames)
                break;
            for (int c = 0; c < kChannels; ++c)
                sum_[static_cast<std::size_t>((t - begin) * kChannels + c)] +=
                    (*pcm)[static_cast<std::size_t>(at * kChannels + c)];
        }
    }
    out.resize(sum_.size());
    // Clamped after all spans are added: 30000 + 10000 becomes 32767 rather than wrapping to a
    // negative value.
    for (std::size_t i = 0; i < sum_.size(); ++i)
        out[i] = static_cast<std::int16_t>(
            std::clamp<std::int32_t>(sum_[i], std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max()));
    position_ = end;
    // Runs after the position has moved, so a file ending exactly with this block is released now.
    for (auto it = held_.begin(); it != held_.end();) {
        if (lastEnd_[it->first] <= position_)
            it = held_.erase(it);
        else
            ++it;
    }
}

} // namespace publish
