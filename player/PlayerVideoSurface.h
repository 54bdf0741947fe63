#pragma once
// The show window's video entries on the shared video window.

#include "player/VideoSurface.h"
#include "viewer/common/CVideoWnd.h"

#include <QPointer>

namespace player {

class PlayerVideoSurface final : public VideoSurface {
public:
    /// `showErrors`: whether media errors become message boxes. A show that
    /// runs unattended must not stop at one unless its settings ask for it.
    PlayerVideoSurface(kit::Messages& messages, bool showErrors)
        : messages_(messages), showErrors_(showErrors) {}
    ~PlayerVideoSurface() override;

    bool Create(QWidget* parent, const QRect& rect, QColor background, int endMessage) override;
    bool Open(const std::string& path) override;
    void Play() override;
    void Pause() override;
    void Rewind() override;
    void CloseAll() override;

    common::CVideoWnd* Window() const { return window_; }

private:
    kit::Messages& messages_;
    bool showErrors_;
    QPointer<common::CVideoWnd> window_;
};

/// The frame size a video's header gives.
bool ReadVideoFrameSize(const std::string& path, int& width, int& height);

} // namespace player
