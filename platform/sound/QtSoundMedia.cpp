#include "platform/sound/QtSoundMedia.h"

#include "platform/media/DecoderStreamGate.h"
#include "platform/media/DecoderTagFilter.h"
#include "platform/media/GstRegistryEdits.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

QtSoundMedia::QtSoundMedia(SoundNoticeSink sink, QObject* parent)
    : QObject(parent), sink_(std::move(sink)) {}

QtSoundMedia::~QtSoundMedia() {
    while (!players_.empty())
        Close(players_.begin()->first);
}

sound::MediaHandle QtSoundMedia::Open(const std::string& file) {
    // Before the first player: the backend starts its device monitor and its
    // pipeline with it, and both find their elements in the registry. Not earlier: a show without
    // sounds does without GStreamer altogether.
    GstRegistryEdits::Install();
    const sound::MediaHandle handle = ++lastHandle_;
    Player& p = players_[handle];
    p.player = new QMediaPlayer(this);
    p.output = new QAudioOutput(this);
    p.player->setAudioOutput(p.output);

    QMediaPlayer* player = p.player;
    connect(player, &QMediaPlayer::playbackStateChanged, this,
            [this, handle, player](QMediaPlayer::PlaybackState state) {
                switch (state) {
                case QMediaPlayer::PlayingState:
                    Post(handle, sound::kModePlay, false);
                    break;
                case QMediaPlayer::PausedState:
                    Post(handle, sound::kModePause, false);
                    break;
                case QMediaPlayer::StoppedState:
                    Post(handle, sound::kModeStop,
                         player->error() != QMediaPlayer::NoError ||
                             player->mediaStatus() == QMediaPlayer::InvalidMedia);
                    break;
                }
            });
    connect(player, &QMediaPlayer::errorOccurred, this,
            [this, handle](QMediaPlayer::Error error, const QString&) {
                if (error != QMediaPlayer::NoError)
                    Post(handle, sound::kModeStop, true);
            });
    connect(player, &QMediaPlayer::mediaStatusChanged, this,
            [this, handle](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia)
                    Post(handle, sound::kModeStop, true);
            });
    platform::DecoderTagFilter::Install();
    // A new player: no decoder of an earlier file can be waiting at the gate.
    const platform::DecoderStreamGate::SourceScope gate;
    player->setSource(
        QUrl::fromLocalFile(QFileInfo(QString::fromStdString(file)).absoluteFilePath()));
    return handle;
}

void QtSoundMedia::Play(sound::MediaHandle handle) {
    const auto it = players_.find(handle);
    if (it == players_.end())
        return;
    it->second.player->play();
}

void QtSoundMedia::Pause(sound::MediaHandle handle) {
    const auto it = players_.find(handle);
    if (it != players_.end())
        it->second.player->pause();
}

void QtSoundMedia::Resume(sound::MediaHandle handle) {
    const auto it = players_.find(handle);
    if (it != players_.end())
        it->second.player->play();
}

void QtSoundMedia::Close(sound::MediaHandle handle) {
    const auto it = players_.find(handle);
    if (it == players_.end())
        return;
    Player p = it->second;
    players_.erase(it);
    // Disconnected first: closing is not a stop the owner should hear about.
    p.player->disconnect(this);
    p.player->stop();
    p.player->setSource(QUrl());
    delete p.player;
    delete p.output;
#ifdef __GLIBC__
    // The pipeline just freed its buffers; glibc keeps freed memory in its
    // heaps until asked, and a show of many sounds then holds a few megabytes
    // more after some of them, depending on what was freed where.
    ::malloc_trim(0);
#endif
}

void QtSoundMedia::Post(sound::MediaHandle handle, int mode, bool failed) {
    QMetaObject::invokeMethod(
        this, [this, handle, mode, failed] { Report(handle, mode, failed); }, Qt::QueuedConnection);
}

void QtSoundMedia::Report(sound::MediaHandle handle, int mode, bool failed) {
    const auto it = players_.find(handle);
    if (it == players_.end())
        return; // closed meanwhile
    // An error usually comes together with a stopped state, in either order;
    // the owner hears one stop, marked failed when either says so.
    if (mode == sound::kModeStop) {
        const QMediaPlayer* player = it->second.player;
        failed = failed || player->error() != QMediaPlayer::NoError ||
                 player->mediaStatus() == QMediaPlayer::InvalidMedia;
    }
    if (mode == it->second.reported)
        return;
    it->second.reported = mode;
    if (sink_)
        sink_({handle, mode, failed});
}

} // namespace platform
