#pragma once
// Turns a show's timeline into frames and sound for a frame sink: frame by
// frame on the timeline's clock. A picture is decoded once at frame size (the
// next one while the current one is encoded) and its frame composed once and
// pushed for each of its frames; it is dropped when its time is over, so
// memory stays bounded by the frame size whatever the show's length.

#include "player/overlay/MotionPainter.h"
#include "player/overlay/TransitionPainter.h"
#include "publish/video/FrameComposer.h"
#include "publish/video/FrameSink.h"
#include "publish/video/PictureAhead.h"
#include "publish/video/ShowMedia.h"
#include "publish/video/core/VideoTimeline.h"

#include <QColor>
#include <QSize>

#include <functional>
#include <string>

namespace publish {

struct VideoRenderOptions {
    QSize size{1920, 1080};
    int fps = 30;
    bool captions = false;
    QColor background{160, 160, 160};
};

enum class RenderStatus { Done, Cancelled, Failed };

struct RenderResult {
    RenderStatus status = RenderStatus::Done;
    std::string error;
};

/// Told after every frame; returning false cancels the render.
using RenderProgress = std::function<bool(std::int64_t framesDone, std::int64_t framesTotal)>;

/// Frames in a timeline of `durationMs` at `fps`.
std::int64_t FrameCount(std::int64_t durationMs, int fps);

class ShowVideoRenderer {
public:
    ShowVideoRenderer(const VideoTimeline& timeline, const VideoRenderOptions& options,
                      ShowMedia& media);
    RenderResult Run(FrameSink& sink, const RenderProgress& progress);

private:
    /// The frame for segment `index` at `ms` into it; false with `error` set
    /// when the segment cannot be shown at all.
    bool Frame(std::size_t index, std::int64_t ms, QImage& frame, std::string& error);
    /// The segment's picture frame at `ms` into it, moved by its MOTION.
    QImage MovedFrame(const TimelineSegment& segment, std::int64_t ms);
    /// A frame of the transition into `segment` at `ms`, from the last frame
    /// of the entry before to `incoming`.
    QImage TransitionFrame(const TimelineSegment& segment, std::int64_t ms, const QImage& incoming);
    /// Starts decoding the pictures of the segments after `index`, as many
    /// as the read-ahead holds.
    void DecodeNextPicture(std::size_t index);

    const VideoTimeline& timeline_;
    VideoRenderOptions options_;
    ShowMedia& media_;
    FrameComposer composer_;
    PictureAhead ahead_;
    /// The key text protected pictures' captions are read with (captions on only).
    std::string scrambleText_;
    std::size_t segment_ = static_cast<std::size_t>(-1);
    bool still_ = false; ///< the segment's frame never changes
    QImage frame_;
    /// The frame pushed last, and the one the entry on screen came in over.
    QImage last_;
    QImage outgoing_;
    /// The segment's picture once, for its pan-and-zoom, and its still end.
    player::MotionPainter motion_;
    QImage motionEnd_;
    QImage background_;
    std::unique_ptr<VideoClip> clip_;
};

} // namespace publish
