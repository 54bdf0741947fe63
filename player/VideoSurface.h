#pragma once
// The child window a video entry plays in, as the show window uses it.

#include <QColor>
#include <QRect>
#include <memory>
#include <string>

class QWidget;

namespace player {

class VideoSurface {
public:
    virtual ~VideoSurface() = default;
    /// Creates the child window of `parent` in `rect`, with a border; it posts
    /// `endMessage` to the parent when playback ends.
    virtual bool Create(QWidget* parent, const QRect& rect, QColor background, int endMessage) = 0;
    virtual bool Open(const std::string& path) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Rewind() = 0;
    virtual void CloseAll() = 0;
};

} // namespace player
