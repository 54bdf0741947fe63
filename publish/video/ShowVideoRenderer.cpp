/*
 * Goes through the output frames by number, finds the segment each one's time falls in, and pushes
 * the image and then the sound of the same stretch of time to the sink. The costly work is done in
 * Frame when the segment changes; later frames of that segment draw on the stored images. Since
 * last_ carries the latest frame into the next segment's transition, frames have to be made in
 * order.
 */
#include "publish/video/ShowVideoRenderer.h"

#include "picture/CPictureSlot.h"
#include "picture/ScrambleKey.h"
#include "picture/StoredCaption.h"
#include "publish/video/FrameBlend.h"
#include "publish/video/core/SoundMix.h"
#include "show/Transition.h"

#include <QPainter>

#include <algorithm>

#include <QCoreApplication>

namespace publish {

namespace {

// Judged by name alone, in either case, and the text must not stand at the very start: "a.xgp"
// counts, ".xgp" does not.
bool IsProtected(const std::string& path) {
    const std::string upper = QString::fromStdString(path).toUpper().toStdString();
    const std::size_t at = upper.find(".XGP");
    return at != std::string::npos && at > 0;
}

} // namespace

// Rounded to the nearest frame: at 30 fps, 1010 ms gives 30 frames and 1020 ms gives 31.
std::int64_t FrameCount(std::int64_t durationMs, int fps) {
    return (durationMs * fps + 500) / 1000;
}

// The timeline and the media are held by reference and must outlive the renderer; the options are
// copied.
ShowVideoRenderer::ShowVideoRenderer(const VideoTimeline& timeline,
                                     const VideoRenderOptions& options, ShowMedia& media)
    : timeline_(timeline), options_(options), media_(media),
      composer_(options.size, options.background, timeline.copyright, options.captions),
      ahead_(options.size),
      scrambleText_(options.captions ? picture::ScrambleKeyText() : std::string()) {}

// With a depth of 3 the search ends six segments on, so a long run of videos does not pull in
// pictures from far ahead. Segments already under way may be offered again, as Start ignores them.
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
    // segment_ begins at the largest value, so the first call sets up its segment too.
    if (index != segment_) {
        segment_ = index;
        clip_.reset();
        // The last frame of the entry before is where its successor's transition starts.
        outgoing_ = last_;
        // A null frame_ tells the video branch below that this segment has shown nothing yet.
        frame_ = QImage();
        motion_.Clear();
        motionEnd_ = QImage();
        still_ = !segment.video;
        if (segment.video) {
            clip_ = media_.OpenClip(segment.path);
            DecodeNextPicture(index);
        } else {
            const std::unique_ptr<picture::CPictureSlot> slot =
                ahead_.Take(index, segment.entry, segment.path, timeline_.password);
            // Called after Take, which has just freed a place in the read-ahead.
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
                // A protected picture that does not load ends the whole render; another unreadable
                // one only gives a plain background frame for its time.
                error = "the password does not open " + segment.path;
                return false;
            } else {
                frame_ = composer_.Empty(segment.infoText);
            }
        }
    }
    if (!still_) {
        // When the clip has no picture for this moment, the one before stays on; the empty frame
        // is used only if there was none.
        QImage picture;
        if (clip_ && clip_->FrameAt(ms, picture))
            frame_ = composer_.VideoPicture(picture, segment.infoText);
        else if (frame_.isNull())
            frame_ = composer_.Empty(segment.infoText);
        frame = last_ = frame_;
        return true;
    }
    // The first segment has no outgoing frame and so starts without a transition, whatever its
    // settings say.
    const QImage standing = MovedFrame(segment, ms);
    if (ms < segment.transitionMs && !outgoing_.isNull())
        frame = TransitionFrame(segment, ms, standing);
    else
        frame = standing;
    // Kept as pushed, transition and motion included, so a segment cut short hands on exactly what
    // was last seen.
    last_ = frame;
    return true;
}

// With a transition of 1000 ms and a motion of 4000 ms, 3000 ms into the segment gives progress
// 0.5. Times within the transition come out negative and are clamped to 0.
QImage ShowVideoRenderer::MovedFrame(const TimelineSegment& segment, std::int64_t ms) {
    if (segment.motion == 0 || segment.motionMs <= 0)
        return frame_;
    // As the player moves it: still while it comes in, then over its interval.
    const double progress =
        std::clamp(static_cast<double>(ms - segment.transitionMs) / segment.motionMs, 0.0, 1.0);
    if (progress >= 1.0 && !motionEnd_.isNull())
        return motionEnd_; // held at its end: one shared frame
    // The segment's address is the key, so the picture is prepared once per segment and not for
    // every frame.
    if (!motion_.Holds(&segment, frame_.size()))
        motion_.Keep(&segment, frame_);
    QImage moved = motion_.Frame(show::MotionAt(segment.motion, segment.entry, progress));
    if (progress >= 1.0)
        motionEnd_ = moved;
    return moved;
}

QImage ShowVideoRenderer::TransitionFrame(const TimelineSegment& segment, std::int64_t ms,
                                          const QImage& incoming) {
    // Its first frame is the picture going out, pushed again as it was.
    if (ms <= 0)
        return outgoing_;
    // Frame calls this only while ms is below transitionMs, so the divisor is above zero and
    // progress stays below 1.
    const double progress = static_cast<double>(ms) / segment.transitionMs;
    const auto kind = static_cast<show::TransitionKind>(segment.transition);
    if (kind == show::TransitionKind::kCrossFade)
        return BlendFrames(outgoing_, incoming, BlendWeight(progress));
    if (kind == show::TransitionKind::kFadeThroughBackground) {
        if (background_.isNull()) {
            background_ = QImage(composer_.Size(), QImage::Format_RGB32);
            background_.fill(options_.background);
        }
        // Each half runs a full blend of its own: progress 0.25 is halfway to the background, 0.75
        // halfway from it to the new picture.
        return progress < 0.5 ? BlendFrames(outgoing_, background_, BlendWeight(2 * progress))
                              : BlendFrames(background_, incoming, BlendWeight(2 * progress - 1));
    }
    // Wipes, pushes and the zoom: placed by the rules the show window draws with.
    QImage frame(composer_.Size(), QImage::Format_RGB32);
    QPainter painter(&frame);
    player::TransitionPainter layout;
    layout.Begin(outgoing_);
    layout.SetIncoming(incoming);
    layout.Draw(painter, frame.rect(), kind, progress, options_.background);
    return frame;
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
    // Once cancelled it stays cancelled, and the progress function is not asked again by this
    // check.
    const auto keepGoing = [&] {
        if (!cancelled && progress && !progress(sink.FramesWritten(), total))
            cancelled = true;
        return !cancelled;
    };
    sink.WhileWaiting(keepGoing);
    // A sink call that fails because the user cancelled during its wait is reported as Cancelled,
    // without an error text. Otherwise the given text is used, or the sink's own when that is
    // empty.
    const auto failed = [&](std::string error) {
        result.status = cancelled ? RenderStatus::Cancelled : RenderStatus::Failed;
        result.error = cancelled ? std::string() : error.empty() ? sink.Error() : error;
        return result;
    };
    std::size_t index = 0;
    for (std::int64_t n = 0; n < total; ++n) {
        // Worked out from the frame number, so rounding never adds up: at 30 fps the times are 0,
        // 33, 66 and 100 ms.
        const std::int64_t ms = n * 1000 / options_.fps;
        // A segment's end belongs to the next one. The last segment also takes a frame that
        // rounding puts past its end.
        while (index + 1 < timeline_.segments.size() && timeline_.segments[index].endMs <= ms)
            ++index;
        // Must come before Frame, which sets segment_ to the new index.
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
        // Each frame starts at the sample where the one before ended. At 44100 Hz and 24 fps the
        // first two take 1837 and 1838 samples, so the sound keeps step with the pictures.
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
    // The file is complete by now, so the answer is ignored.
    if (progress)
        progress(total, total);
    return result;
}

} // namespace publish
