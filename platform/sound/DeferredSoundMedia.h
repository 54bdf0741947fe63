#pragma once
// The show's sound layer as the programs hold it: the media library's sound
// players, loaded with the first sound opened, so that a show without
// sounds never loads Qt Multimedia and GStreamer. Without the library every
// sound ends at once as a file that cannot be played (a failed stop after
// Play), which the show treats like any unplayable sound.

#include "platform/media/MediaBackend.h"

#include <QObject>

#include <map>
#include <memory>

namespace platform {

class DeferredSoundMedia final : public QObject, public sound::SoundMedia {
    Q_OBJECT

public:
    explicit DeferredSoundMedia(QObject* parent = nullptr);
    ~DeferredSoundMedia() override;

    sound::MediaHandle Open(const std::string& file) override;
    void Play(sound::MediaHandle handle) override;
    void Pause(sound::MediaHandle handle) override;
    void Resume(sound::MediaHandle handle) override;
    void Close(sound::MediaHandle handle) override;

    /// Open players, for tests and diagnostics.
    std::size_t OpenCount() const;

signals:
    /// A mode change of an open player (queued: the call that caused it has returned).
    void modeNotice(quint64 handle, int mode, bool failed);

private:
    /// The library's players on the first call; false when there is no library.
    bool Ready();

    std::unique_ptr<SoundPlayers> players_;
    bool asked_ = false;
    // Without the library: the handles given out and still open, and
    // whether their one failed stop has been reported.
    sound::MediaHandle lastHandle_ = 0;
    std::map<sound::MediaHandle, bool> unplayable_;
};

} // namespace platform
