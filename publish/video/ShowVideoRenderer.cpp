#include "publish/video/ShowVideoRenderer.h"

#include "picture/CPictureSlot.h"
#include "picture/ScrambleKey.h"
#include "picture/StoredCaption.h"
#include "publish/video/core/SoundMix.h"

#include <QCoreApplication>

namespace publish {

namespace {

bool IsProtected(const std::string& path) {
    const std::string upper = QString::fromStdString(path).toUpper().toStdString();
    const std::size_t at = upper.find(".XGP");
    return at != std::string::npos && at > 0;
}

} // namespace

std::int64_t FrameCount(std::int64_t durationMs, int fps) {
    return (durationMs * fps + 500) / 1000;
}

ShowVideoRenderer::ShowVideoRenderer(const VideoTimeline& timeline,
                                     const VideoRenderOptions& options, ShowMedia& media)
    : timeline_(timeline), options_(options), media_(media),
      composer_(options.size, options.background, timeline.copyright, options.captions),
      ahead_(options.size),
      scrambleText_(options.captions ? picture::ScrambleKeyText() : std::string()) {}

void ShowVideoRenderer::DecodeNextPicture(std::size_t index) {
    // The next few stills, a video's segments skipped: a run of short
    // pictures finds each ready when its turn comes.
    for (std::size_t next = index + 1;
         next < timeline_.segments.size() && ahead_.Pending() < ahead_.Depth() &&
         next <= index + static_cast<std::size_t>(2 * ahead_.Depth());
         ++next) {
        const TimelineSegment& segment = timeline_.segments[next];
        if (!segment.video)
            ahead_.Start(next, segment.entry, segment.path, timeline_.password);
    }
}

bool ShowVideoRenderer::Frame(std::size_t index, std::int64_t ms, QImage& frame,
                              std::string& error) {
    const TimelineSegment& segment = timeline_.segments[index];
    if (index != segment_) {
        segment_ = index;
        clip_.reset();
        frame_ = QImage();
        still_ = !segment.video;
        if (segment.video) {
            clip_ = media_.OpenClip(segment.path);
            DecodeNextPicture(index);
        } else {
            const std::unique_ptr<picture::CPictureSlot> slot =
                ahead_.Take(index, segment.entry, segment.path, timeline_.password);
            DecodeNextPicture(index);
            if (slot->ok()) {
                // As in the player's info window: the list's text, else the
                // caption stored in the picture.
                const std::string caption =
                    !segment.infoText.empty() || !options_.captions
                        ? segment.infoText
                        : picture::StoredCaption(segment.path, timeline_.password, scrambleText_);
                frame_ = composer_.Picture(slot->picture(), caption);
            } else if (IsProtected(segment.path)) {
                error = "the password does not open " + segment.path;
                return false;
            } else {
                frame_ = composer_.Empty(segment.infoText);
            }
        }
    }
    if (!still_) {
        QImage picture;
        if (clip_ && clip_->FrameAt(ms, picture))
            frame_ = composer_.VideoPicture(picture, segment.infoText);
        else if (frame_.isNull())
            frame_ = composer_.Empty(segment.infoText);
    }
    frame = frame_;
    return true;
}

RenderResult ShowVideoRenderer::Run(FrameSink& sink, const RenderProgress& progress) {
    RenderResult result;
    const std::int64_t total = FrameCount(timeline_.durationMs, options_.fps);
    const std::int64_t rate = media_.SampleRate();
    SoundMix mix(timeline_.sounds, media_.SampleRate(), media_);
    std::vector<std::int16_t> sound;
    // Progress counts the frames in the file: the encoders may hold many
    // pushed frames, and the sink asks again while it waits for them.
    bool cancelled = false;
    const auto keepGoing = [&] {
        if (!cancelled && progress && !progress(sink.FramesWritten(), total))
            cancelled = true;
        return !cancelled;
    };
    sink.WhileWaiting(keepGoing);
    const auto failed = [&](std::string error) {
        result.status = cancelled ? RenderStatus::Cancelled : RenderStatus::Failed;
        result.error = cancelled ? std::string() : error.empty() ? sink.Error() : error;
        return result;
    };
    std::size_t index = 0;
    for (std::int64_t n = 0; n < total; ++n) {
        const std::int64_t ms = n * 1000 / options_.fps;
        while (index + 1 < timeline_.segments.size() && timeline_.segments[index].endMs <= ms)
            ++index;
        if (index != segment_)
            sink.SegmentStarts();
        QImage frame;
        std::string error;
        if (!Frame(index, ms - timeline_.segments[index].startMs, frame, error))
            return failed(error);
        if (!sink.PushFrame(frame, n))
            return failed({});
        // The sound of this frame's time, to the sample.
        const std::int64_t from = n * rate / options_.fps;
        const std::int64_t to = (n + 1) * rate / options_.fps;
        mix.Next(static_cast<std::size_t>(to - from), sound);
        if (!sink.PushAudio(sound.data(), sound.size() / SoundMix::kChannels))
            return failed({});
        if (!keepGoing()) {
            result.status = RenderStatus::Cancelled;
            return result;
        }
    }
    if (!sink.Finish())
        return failed({});
    if (progress)
        progress(total, total);
    return result;
}

} // namespace publish
