#include "viewer/common/CVideoWnd.h"

#include "platform/media/MciNotifyEvent.h"
#include "platform/media/MciWindowRegistry.h"
#include "platform/media/MediaModule.h"
#include "viewer/common/VideoMessageEvent.h"
#include "viewer/common/core/CAviInfo.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>
#include <exception>

namespace common {
namespace {

// A failure inside the window kit ends the operation, never the show.
template <typename Body> void Quietly(Body body) {
    try {
        body();
    } catch (const std::exception&) {
    }
}

} // namespace

CVideoWnd::CVideoWnd(kit::Messages& messages)
    : CVideoWnd(messages, platform::MediaModule::Movies()) {}

CVideoWnd::CVideoWnd(kit::Messages& messages, platform::MciCommands& session)
    : movie_(messages, session) {
    setFrameStyle(QFrame::NoFrame);
}

CVideoWnd::~CVideoWnd() {
    platform::MciWindowRegistry::Forget(this);
}

unsigned CVideoWnd::handle() {
    return platform::MciWindowRegistry::HandleOf(this);
}

bool CVideoWnd::Create(QWidget* parent, const QRect& rect, unsigned extraStyle, QColor background,
                       int endMessage) {
    if (!parent)
        return false;
    parent_ = parent;
    windowRect_ = rect;
    background_ = background;
    endMessage_ = endMessage;
    path_.clear();
    backgroundBrush_ = QBrush(background_);
    setParent(parent);
    if (extraStyle & kStyleBorder) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    }
    setProperty("controlId", kChildId);
    setGeometry(rect);
    show();
    return true;
}

bool CVideoWnd::OpenMovie(const std::string& path, bool closeWhenDone) {
    if (playing_)
        CloseMovie();
    ready_ = false;
    path_ = path;
    closeWhenDone_ = closeWhenDone;
    sizeKnown_ = false;
    deviceReady_ = false;
    playing_ = false;
    // A pause left over from the previous movie would make the first Play of
    // this one a resume and put the play/pause toggle out of step.
    paused_ = false;

    CAviInfo info;
    if (!info.ReadFile(path))
        return false;
    sizeKnown_ = true;

    Quietly([&] {
        deviceReady_ = movie_.OpenDevice();
        movie_.Open(path, handle());
        sourceRect_ = movie_.GetSourceRect();
        // Keep the corner; shrink to the movie, never grow: a larger movie is cut.
        windowRect_.setSize(QSize(std::min(windowRect_.width(), sourceRect_.width()),
                                  std::min(windowRect_.height(), sourceRect_.height())));
        setGeometry(windowRect_);
        repaint();
        ready_ = movie_.movieOpen;
    });
    return ready_;
}

void CVideoWnd::Play() {
    if (!ready_)
        return;
    if (paused_) {
        Resume();
        return;
    }
    Quietly([&] {
        movie_.PlayOrPause(this, 1);
        playing_ = true;
        paused_ = false;
    });
}

void CVideoWnd::Pause() {
    if (!ready_)
        return;
    Quietly([&] {
        movie_.Pause();
        paused_ = true;
    });
}

void CVideoWnd::Resume() {
    if (!ready_)
        return;
    Quietly([&] {
        movie_.Resume(this);
        paused_ = false;
    });
}

void CVideoWnd::Rewind() {
    if (ready_)
        Quietly([&] { movie_.Rewind(); });
}

void CVideoWnd::CloseMovie() {
    if (!ready_)
        return;
    ready_ = false;
    Quietly([&] { movie_.Close(this); });
}

void CVideoWnd::CloseAll() {
    CloseMovie();
    Quietly([&] { movie_.CloseDevice(); });
}

bool CVideoWnd::OnCommand(int id) {
    switch (id) {
    case kCmdPlay:
        Play();
        return true;
    case kCmdNone:
        return true;
    case kCmdCloseAll:
        CloseAll();
        return true;
    default:
        return false;
    }
}

QWidget* CVideoWnd::movieWidget() const {
    return platform::MciWindowRegistry::Find(movie_.movieWindow);
}

bool CVideoWnd::event(QEvent* event) {
    if (event->type() == platform::MciNotifyEvent::EventType()) {
        OnPlaybackNotify(static_cast<platform::MciNotifyEvent*>(event)->flag());
        return true;
    }
    return QFrame::event(event);
}

void CVideoWnd::OnPlaybackNotify(int flag) {
    // Interrupted and replaced plays are not an end; and a movie closed before
    // its end arrived here has no end to report. A play that failed half way
    // is reported as its end: otherwise a show waiting for it would wait for ever.
    const bool ended =
        flag == platform::MciNotifyEvent::Successful || flag == platform::MciNotifyEvent::Failure;
    if (!ended || !ready_)
        return;
    playing_ = false;
    if (closeWhenDone_)
        CloseAll();
    if (endMessage_ != 0 && parent_)
        QCoreApplication::postEvent(parent_, new VideoMessageEvent(endMessage_));
}

void CVideoWnd::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, windowRect_.width(), windowRect_.height()), backgroundBrush_);
    }
    QFrame::paintEvent(event);
    if (ready_)
        movie_.Redraw(handle());
}

} // namespace common
