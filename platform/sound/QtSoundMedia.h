#pragma once
// The media layer of the show sounds on Qt Multimedia: one QMediaPlayer with
// its own QAudioOutput per open sound. Player states become the mode notices
// the channels know (play, pause, stop); an error stops the sound as a failed
// stop, so a file that cannot be played ends instead of hanging. Notices are
// passed on from the event loop, never from inside a call. Part of the media
// library (see MediaBackend.h).
//
// Programs must set QT_MEDIA_BACKEND=gstreamer before the QApplication exists.

#include "platform/media/MediaBackend.h"

#include <QObject>

#include <map>
#include <memory>

class QMediaPlayer;
class QAudioOutput;

namespace platform {

class QtSoundMedia final : public QObject, public SoundPlayers {
public:
    /// `sink` hears every mode change of an open player, queued: the call
    /// that caused it has returned.
    explicit QtSoundMedia(SoundNoticeSink sink, QObject* parent = nullptr);
    ~QtSoundMedia() override;

    sound::MediaHandle Open(const std::string& file) override;
    void Play(sound::MediaHandle handle) override;
    void Pause(sound::MediaHandle handle) override;
    void Resume(sound::MediaHandle handle) override;
    void Close(sound::MediaHandle handle) override;

    std::size_t OpenCount() const override { return players_.size(); }

private:
    struct Player {
        QMediaPlayer* player = nullptr;
        QAudioOutput* output = nullptr;
        int reported = 0; // last mode passed on
    };
    void Report(sound::MediaHandle handle, int mode, bool failed);
    void Post(sound::MediaHandle handle, int mode, bool failed);

    SoundNoticeSink sink_;
    sound::MediaHandle lastHandle_ = 0;
    std::map<sound::MediaHandle, Player> players_;
};

} // namespace platform
