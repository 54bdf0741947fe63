#include "platform/media/MciMovieDevice.h"

#include "platform/media/DecoderStreamGate.h"
#include "platform/media/DecoderTagFilter.h"
#include "platform/media/GstRegistryEdits.h"
#include "platform/media/MciError.h"
#include "platform/media/MciNotifyEvent.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

namespace {

// The video window is the first media object a movie makes, and with it the
// backend starts its device monitor; the registry is edited before either.
QVideoWidget* NewVideoWindow(QWidget* parent) {
    GstRegistryEdits::Install();
    return new QVideoWidget(parent);
}

} // namespace

MciMovieDevice::MciMovieDevice(QString alias, QWidget* parent)
    : alias_(std::move(alias)), window_(NewVideoWindow(parent)), player_(new QMediaPlayer) {
    // Shown from the start, one pixel large until the first frame gives it a
    // size: a frame that arrives while the window is hidden is never drawn,
    // and a window without a size is never exposed, so it would get its
    // graphics interface (see WaitForVideoOutput) only with the first frame.
    window_->resize(1, 1);
    window_->show();
    window_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A child movie sits at the window's client origin at its own size, so a
    // movie larger than the window is cut by it, never scaled into it.
    window_->setAspectRatioMode(Qt::IgnoreAspectRatio);
    if (parent)
        window_->move(parent->contentsRect().topLeft());
    player_->setVideoOutput(window_.data());
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, &MciMovieDevice::OnStatus);
    connect(player_, &QMediaPlayer::errorOccurred, this, &MciMovieDevice::OnError);
    connect(window_->videoSink(), &QVideoSink::videoFrameChanged, this, &MciMovieDevice::OnFrame);
    progressCheck_.setInterval(250);
    connect(&progressCheck_, &QTimer::timeout, this, &MciMovieDevice::WatchProgress);
}

QWidget* MciMovieDevice::host() const {
    return window_ ? window_->parentWidget() : nullptr;
}

void MciMovieDevice::Park() {
    // Whoever waited for the end of this movie closed it: nothing more to tell.
    notify_ = nullptr;
    progressCheck_.stop();
    player_->stop();
    // Apart from the window while parked: the window may go with its parent
    // before the device does, and the pipeline must never draw into a deleted sink.
    player_->setVideoOutput(nullptr);
    player_->setSource(QUrl());
    if (window_)
        window_->hide();
#ifdef __GLIBC__
    // The pipeline just freed its frames; glibc keeps freed memory at the top
    // of its heaps until asked, so a show sampled between videos would carry
    // up to a few megabytes more or less depending on which heap they were in.
    ::malloc_trim(0);
#endif
}

void MciMovieDevice::Reuse(QString alias) {
    alias_ = std::move(alias);
    sourceSize_ = QSize();
    loading_ = abandoned_ = failed_ = missingDecoder_ = loaded_ = unknownLength_ = false;
    if (!window_)
        return;
    // The window keeps its size until the new movie's first frame says
    // otherwise: resizing a video window rebuilds what draws into it, and
    // that costs memory each time (shows loop the same videos).
    if (QWidget* parent = window_->parentWidget())
        window_->move(parent->contentsRect().topLeft());
    window_->show();
    player_->setVideoOutput(window_.data());
}

MciMovieDevice::~MciMovieDevice() {
    // This order keeps the pipeline from touching a sink that is already gone;
    // other orders crash now and then at exit with some decoders.
    player_->disconnect(this);
    player_->stop();
    player_->setVideoOutput(nullptr);
    player_->setSource(QUrl());
    delete player_;
    delete window_.data();
}

int MciMovieDevice::Load(const QString& path, int timeoutMs) {
    if (!player_->isAvailable())
        return kMciNoMediaBackend;
    loading_ = true;
    const QDeadlineTimer deadline(timeoutMs);
    const QUrl url = QUrl::fromLocalFile(path);
    DecoderTagFilter::Install();
    WaitForVideoOutput(deadline);
    if (abandoned_) {
        // Closed while the window got ready: no pipeline has started.
        loading_ = false;
        return kMciOpenInterrupted;
    }
    {
        // The player was stopped and emptied (new, or parked): no decoder of
        // an earlier file can be waiting at the gate while this one sets up.
        const DecoderStreamGate::SourceScope gate;
        player_->setSource(url);
    }
    const auto settled = [this] {
        return abandoned_ || failed_ || (loaded_ && (sourceSize_.isValid() || unknownLength_));
    };
    WaitUntil(player_, window_->videoSink(), [this] { return abandoned_ || failed_ || loaded_; },
              deadline);
    if (!settled()) {
        WaitUntil(player_, window_->videoSink(), settled,
                  QDeadlineTimer(std::min<qint64>(kPrerollFrameMs, deadline.remainingTime())));
        if (!settled()) {
            // The first frame went astray (the output was replaced after all).
            PrerollAgain();
            WaitUntil(player_, window_->videoSink(), settled, deadline);
            // An open movie stands at its start.
            if (!abandoned_ && !failed_)
                player_->setPosition(0);
        }
    }
    if (!abandoned_ && !failed_ && loaded_ && !sourceSize_.isValid() && unknownLength_) {
        const QSize probed = ProbeFrameSize(url, deadline);
        if (probed.isValid())
            SetSourceSize(probed);
    }
    loading_ = false;

    if (abandoned_)
        return kMciOpenInterrupted;
    if (failed_)
        return missingDecoder_ ? kMciMissingDecoder : kMciCannotReadMedia;
    if (!loaded_)
        return kMciMediaTimeout;
    if (!sourceSize_.isValid()) {
        // No frame in time: the stream's own description is the next best size.
        const QSize described = player_->metaData().value(QMediaMetaData::Resolution).toSize();
        if (described.isValid())
            SetSourceSize(described);
    }
    return kMciOk;
}

void MciMovieDevice::WaitForVideoOutput(const QDeadlineTimer& deadline) {
    // The video window gets its graphics interface when it is first exposed,
    // and the media backend then replaces the pipeline's video output. A
    // movie that prerolled into the old output loses its first frame in the
    // swap, and the new one stays empty until the movie plays. So a movie
    // loads once the window has its graphics interface; platforms that draw
    // without one (offscreen, minimal) never give it one.
    QVideoSink* sink = window_->videoSink();
    const QString platform = QGuiApplication::platformName();
    if (sink->rhi() || platform == QLatin1String("offscreen") ||
        platform == QLatin1String("minimal") || !window_->isVisible())
        return;
    const QDeadlineTimer limit(std::min<qint64>(kVideoOutputWaitMs, deadline.remainingTime()));
    QTimer poll;
    poll.start(5);
    while (!sink->rhi() && !limit.hasExpired() && !abandoned_)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
}

void MciMovieDevice::PrerollAgain() {
    // A seek to the position the player already reports does nothing; one
    // just past it prerolls the first frame again.
    player_->setPosition(1);
}

QSize MciMovieDevice::ProbeFrameSize(const QUrl& url, const QDeadlineTimer& deadline) {
    // A stream that does not know its length (an MPEG elementary stream) plays
    // only its first frames after a preroll pause, so the movie's own player
    // must not pause; a second player prerolls the first frame to learn the size.
    QMediaPlayer probe;
    QVideoSink sink;
    probe.setVideoOutput(&sink);
    QSize size;
    bool failed = false;
    connect(&probe, &QMediaPlayer::mediaStatusChanged, &probe, [&probe, &failed] {
        if (probe.mediaStatus() == QMediaPlayer::LoadedMedia)
            probe.pause();
        else if (probe.mediaStatus() == QMediaPlayer::InvalidMedia)
            failed = true;
    });
    connect(&probe, &QMediaPlayer::errorOccurred, &probe, [&failed] { failed = true; });
    connect(&sink, &QVideoSink::videoFrameChanged, &probe, [&size](const QVideoFrame& frame) {
        if (frame.isValid() && !frame.size().isEmpty())
            size = frame.size();
    });
    {
        const DecoderStreamGate::SourceScope gate;
        probe.setSource(url);
    }
    WaitUntil(
        &probe, &sink, [&] { return abandoned_ || failed || size.isValid(); }, deadline);
    probe.disconnect();
    sink.disconnect();
    probe.stop();
    probe.setVideoOutput(nullptr);
    probe.setSource(QUrl());
    return size;
}

void MciMovieDevice::WaitUntil(QMediaPlayer* player, QVideoSink* sink,
                               const std::function<bool()>& done, const QDeadlineTimer& deadline) {
    if (done())
        return;
    QEventLoop loop;
    auto check = [&loop, &done] {
        if (done())
            loop.quit();
    };
    // Connected after the handlers of what we wait for, so those have run when we look.
    const auto c1 = connect(player, &QMediaPlayer::mediaStatusChanged, &loop, check);
    const auto c2 = connect(player, &QMediaPlayer::errorOccurred, &loop, check);
    const auto c3 = connect(sink, &QVideoSink::videoFrameChanged, &loop, check);
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(std::max<qint64>(0, deadline.remainingTime()));
    abandonLoop_ = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    abandonLoop_ = nullptr;
    disconnect(c1);
    disconnect(c2);
    disconnect(c3);
}

void MciMovieDevice::Abandon() {
    abandoned_ = true;
    if (abandonLoop_)
        abandonLoop_->quit();
}

QVideoWidget* MciMovieDevice::window() const {
    return window_.data();
}

void MciMovieDevice::SetShown(bool shown) {
    if (!window_)
        return;
    window_->setVisible(shown);
}

void MciMovieDevice::Play(QObject* notify) {
    if (notify)
        SetNotify(notify);
    player_->play();
    watchedPosition_ = player_->position();
    standing_.start();
    progressCheck_.start();
}

void MciMovieDevice::WatchProgress() {
    if (player_->playbackState() != QMediaPlayer::PlayingState) {
        progressCheck_.stop();
        return;
    }
    const qint64 position = player_->position();
    if (position != watchedPosition_) {
        watchedPosition_ = position;
        standing_.start();
        return;
    }
    if (standing_.elapsed() < stallTimeoutMs_)
        return;
    // Playing in name only: stopped, and told as a failed play.
    progressCheck_.stop();
    player_->stop();
    if (notify_)
        PostNotify(MciNotifyEvent::Failure);
}

void MciMovieDevice::Pause() {
    AbortNotify();
    player_->pause();
}

void MciMovieDevice::SeekToStart() {
    AbortNotify();
    player_->setPosition(0);
}

void MciMovieDevice::SeekToEnd() {
    AbortNotify();
    player_->setPosition(player_->duration());
}

QString MciMovieDevice::Mode() const {
    switch (player_->playbackState()) {
    case QMediaPlayer::PlayingState:
        return QStringLiteral("playing");
    case QMediaPlayer::PausedState:
        return QStringLiteral("paused");
    case QMediaPlayer::StoppedState:
        break;
    }
    return QStringLiteral("stopped");
}

qint64 MciMovieDevice::PositionMs() const {
    return player_->position();
}

qint64 MciMovieDevice::LengthMs() const {
    return player_->duration();
}

void MciMovieDevice::SetNotify(QObject* target) {
    if (notify_)
        PostNotify(MciNotifyEvent::Superseded);
    notify_ = target;
}

void MciMovieDevice::AbortNotify() {
    if (notify_)
        PostNotify(MciNotifyEvent::Aborted);
}

void MciMovieDevice::OnStatus() {
    switch (player_->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
        if (loading_ && !loaded_) {
            loaded_ = true;
            // Pausing prerolls the first frame into the window and tells us
            // the real frame size; see ProbeFrameSize for streams of unknown length.
            if (player_->duration() > 0)
                player_->pause();
            else
                unknownLength_ = true;
        }
        break;
    case QMediaPlayer::EndOfMedia:
        if (notify_)
            PostNotify(MciNotifyEvent::Successful);
        break;
    case QMediaPlayer::InvalidMedia:
        if (loading_)
            failed_ = true;
        else if (notify_)
            PostNotify(MciNotifyEvent::Failure);
        break;
    default:
        break;
    }
}

void MciMovieDevice::OnError() {
    if (player_->error() == QMediaPlayer::NoError)
        return;
    if (loading_) {
        failed_ = true;
        // The media system says so only in words.
        if (player_->errorString().contains(QStringLiteral("plug-in"), Qt::CaseInsensitive))
            missingDecoder_ = true;
        return;
    }
    if (notify_)
        PostNotify(MciNotifyEvent::Failure);
}

void MciMovieDevice::OnFrame(const QVideoFrame& frame) {
    if (!sourceSize_.isValid() && frame.isValid() && !frame.size().isEmpty())
        SetSourceSize(frame.size());
}

void MciMovieDevice::SetSourceSize(QSize size) {
    sourceSize_ = size;
    if (window_)
        window_->resize(size);
}

void MciMovieDevice::PostNotify(int flag) {
    QObject* target = notify_.data();
    notify_ = nullptr;
    if (target) {
        QCoreApplication::postEvent(
            target, new MciNotifyEvent(static_cast<MciNotifyEvent::Flag>(flag), alias_));
    }
}

} // namespace platform
