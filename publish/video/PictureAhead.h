#pragma once
// Decodes the next segment's picture on the picture worker while the frames of
// the current one are encoded, so a photo's decoding no longer holds up the
// encoder at every change of picture. At most one picture is decoded ahead:
// with the one on screen, two pictures at frame size are held at a time.

#include "picture/CPictureSlot.h"

#include <QSize>

#include <cstdint>
#include <future>
#include <memory>
#include <string>

namespace publish {

class PictureAhead {
public:
    explicit PictureAhead(QSize frameSize) : frameSize_(frameSize) {}
    ~PictureAhead();
    PictureAhead(const PictureAhead&) = delete;
    PictureAhead& operator=(const PictureAhead&) = delete;

    /// Starts decoding list entry `entry` from `path` for segment `segment`,
    /// unless that segment is already on its way.
    void Start(std::size_t segment, int entry, const std::string& path,
               const std::string& password);
    /// Segment `segment`'s picture, loaded (maybe not ok()): the one decoded
    /// ahead when it was started, else decoded now.
    std::unique_ptr<picture::CPictureSlot>
    Take(std::size_t segment, int entry, const std::string& path, const std::string& password);

private:
    static std::unique_ptr<picture::CPictureSlot>
    Load(QSize frameSize, int entry, const std::string& path, const std::string& password);

    QSize frameSize_;
    std::size_t pendingSegment_ = static_cast<std::size_t>(-1);
    std::future<std::unique_ptr<picture::CPictureSlot>> pending_;
    std::uint64_t ticket_ = 0;
};

} // namespace publish
