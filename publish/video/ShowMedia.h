#pragma once
// Everything the renderer needs to know and decode of a show's sounds and
// videos, behind one interface (GStreamer in the programs).

#include "publish/video/core/SoundMix.h"
#include "publish/video/core/VideoTimeline.h"

#include <QImage>

#include <memory>

namespace publish {

/// The pictures of one video file, read forward.
class VideoClip {
public:
    virtual ~VideoClip() = default;
    /// The picture on screen `ms` after the start; false when there is none.
    virtual bool FrameAt(std::int64_t ms, QImage& frame) = 0;
};

class ShowMedia : public MediaFacts, public SoundDecoder {
public:
    /// Null when the file cannot be read.
    virtual std::unique_ptr<VideoClip> OpenClip(const std::string& path) = 0;
    virtual int SampleRate() const = 0;
};

} // namespace publish
