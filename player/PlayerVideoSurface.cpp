#include "player/PlayerVideoSurface.h"

#include "viewer/common/CVideoWnd.h"
#include "viewer/common/core/CAviInfo.h"

namespace player {

namespace {

// The one video window of a show window, found again by this name.
constexpr char kWindowName[] = "showVideoWindow";

} // namespace

PlayerVideoSurface::~PlayerVideoSurface() {
    if (!window_)
        return;
    window_->CloseAll();
    // The window stays, hidden, for the show's next video and goes with the
    // show window: the movie device it plays in is kept with it (see
    // MciSession), so a looping show does not build a player per video.
    window_->hide();
}

bool PlayerVideoSurface::Create(QWidget* parent, const QRect& rect, QColor background,
                                int endMessage) {
    if (!parent)
        return false;
    window_ = parent->findChild<common::CVideoWnd*>(QLatin1String(kWindowName),
                                                    Qt::FindDirectChildrenOnly);
    if (!window_) {
        window_ = new common::CVideoWnd(messages_);
        window_->setObjectName(QLatin1String(kWindowName));
    }
    window_->movie().showErrors = showErrors_;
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
