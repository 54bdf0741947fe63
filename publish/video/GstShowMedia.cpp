/*
 * Answers questions about a show's media files by opening or decoding them once and remembering
 * the result per path. Durations and frame sizes go through the shared cache in Look, while Decode
 * and OpenClip do their work anew on each call.
 */
#include "publish/video/GstShowMedia.h"

#include "picture/CPictureSlot.h"
#include "platform/video-encoder/GstMediaReader.h"

namespace publish {

namespace {

class GstClip final : public VideoClip {
public:
    // Must succeed before FrameAt is used; OpenClip drops a clip whose opening failed.
    bool Open(const std::string& path) { return reader_.Open(path); }
    bool FrameAt(std::int64_t ms, QImage& frame) override { return reader_.FrameAt(ms, frame); }

private:
    platform::GstMediaReader reader_{platform::GstMediaReader::Kind::Pictures};
};

} // namespace

const GstShowMedia::Facts& GstShowMedia::Look(const std::string& path) {
    // Failures are remembered too, so an unreadable file is not tried again and keeps the default
    // facts.
    const auto found = facts_.find(path);
    if (found != facts_.end())
        return found->second;
    Facts facts;
    if (IsVideo(path)) {
        platform::GstMediaReader reader(platform::GstMediaReader::Kind::Pictures);
        if (reader.Open(path)) {
            facts.durationMs = reader.DurationMs();
            facts.width = reader.Width();
            facts.height = reader.Height();
        }
    } else {
        // The length a sound really plays: decoded, as the mix will hear it.
        std::vector<std::int16_t> pcm;
        // Samples of all channels are counted, hence the division: 96000 samples in 2 channels at
        // 48000 Hz are 1000 ms. Multiplying by 1000 before dividing by the rate keeps the
        // milliseconds.
        if (Decode(path, pcm))
            facts.durationMs =
                static_cast<std::int64_t>(pcm.size()) / SoundMix::kChannels * 1000 / SampleRate();
    }
    // The reference stays good while further paths are added, since a std::map does not move its
    // elements.
    return facts_.emplace(path, facts).first->second;
}

std::int64_t GstShowMedia::DurationMs(const std::string& path) {
    return Look(path).durationMs;
}

bool GstShowMedia::FrameSize(const std::string& path, int& width, int& height) {
    // A sound or an unreadable video has a size of 0 by 0 here, so the answer is false.
    const Facts& facts = Look(path);
    width = facts.width;
    height = facts.height;
    return width > 0 && height > 0;
}

bool GstShowMedia::IsVideo(const std::string& path) {
    return picture::CPictureSlot::IsVideoPath(path);
}

bool GstShowMedia::Decode(const std::string& file, std::vector<std::int16_t>& pcm) {
    std::string error;
    return platform::GstMediaReader::DecodeSound(file, pcm, error);
}

std::unique_ptr<VideoClip> GstShowMedia::OpenClip(const std::string& path) {
    auto clip = std::make_unique<GstClip>();
    if (!clip->Open(path))
        return nullptr;
    return clip;
}

} // namespace publish
