#pragma once
// Decodes the coming segments' pictures on the picture worker while the frames
// of the current one are encoded, so a photo's decoding no longer holds up the
// encoder at every change of picture. At most `depth` pictures are decoded
// ahead, each no larger than the frame: with the one on screen, depth + 1
// frame-sized pictures are held at a time, however long the show.

#include "picture/CPictureSlot.h"

#include <QSize>

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>

namespace publish {

class PictureAhead {
public:
    explicit PictureAhead(QSize frameSize, int depth = 3)
        : frameSize_(frameSize), depth_(depth < 1 ? 1 : depth) {}
    ~PictureAhead();
    PictureAhead(const PictureAhead&) = delete;
    PictureAhead& operator=(const PictureAhead&) = delete;

    /// Starts decoding list entry `entry` from `path` for segment `segment`,
    /// unless that segment is already on its way or `depth` are.
    void Start(std::size_t segment, int entry, const std::string& path,
               const std::string& password);
    /// Segment `segment`'s picture, loaded (maybe not ok()): the one decoded
    /// ahead when it was started, else decoded now. Pictures started for
    /// earlier segments are dropped.
    std::unique_ptr<picture::CPictureSlot>
    Take(std::size_t segment, int entry, const std::string& path, const std::string& password);

    /// Pictures started and not taken.
    int Pending() const { return static_cast<int>(pending_.size()); }
    int Depth() const { return depth_; }

private:
    struct Decode {
        std::future<std::unique_ptr<picture::CPictureSlot>> picture;
        std::uint64_t ticket = 0;
    };
    static std::unique_ptr<picture::CPictureSlot>
    Load(QSize frameSize, int entry, const std::string& path, const std::string& password);

    QSize frameSize_;
    int depth_;
    std::map<std::size_t, Decode> pending_;
};

} // namespace publish
