#include "player/PlayerVideoSurface.h"

#include "viewer/common/CVideoWnd.h"
#include "viewer/common/core/CAviInfo.h"

namespace player {

PlayerVideoSurface::~PlayerVideoSurface() {
    if (!window_)
        return;
    window_->CloseAll();
    window_->hide();
    // Opening a movie waits in a nested event loop; the window may still be on
    // the stack below us, so it goes once control is back in the main loop.
    window_->deleteLater();
}

bool PlayerVideoSurface::Create(QWidget* parent, const QRect& rect, QColor background,
                                int endMessage) {
    window_ = new common::CVideoWnd(messages_);
    return window_->Create(parent, rect, common::CVideoWnd::kStyleBorder, background, endMessage);
}

bool PlayerVideoSurface::Open(const std::string& path) {
    return window_ && window_->OpenMovie(path, false);
}

void PlayerVideoSurface::Play() {
    if (window_)
        window_->Play();
}

void PlayerVideoSurface::Pause() {
    if (window_)
        window_->Pause();
}

void PlayerVideoSurface::Rewind() {
    if (window_)
        window_->Rewind();
}

void PlayerVideoSurface::CloseAll() {
    if (window_)
        window_->CloseAll();
}

bool ReadVideoFrameSize(const std::string& path, int& width, int& height) {
    std::uint16_t w = 0;
    std::uint16_t h = 0;
    if (!common::CAviInfo::GetVideoSize(path, w, h))
        return false;
    width = w;
    height = h;
    return true;
}

} // namespace player
