#pragma once
// The mixer on PulseAudio: the default sink stands for the speaker line, its
// volume (0 to PA_VOLUME_NORM for 100 %) and mute for the two controls, and
// its change events for the mixer's change reports. libpulse runs in its
// threaded main loop, driven from a thread of our own; the window thread only
// exchanges queued signals with it.

#include "platform/mixer/MixerService.h"

#include <QThread>

namespace mixer {

class PulseWorker;

class PulseMixer final : public MixerService {
    Q_OBJECT

public:
    explicit PulseMixer(QObject* parent = nullptr);
    ~PulseMixer() override;

signals:
    void openRequested();
    void volumeRequested(quint32 value);
    void muteRequested(bool muted);

protected:
    void RequestOpen() override;
    void RequestVolume(quint32 value) override;
    void RequestMute(bool muted) override;

private:
    QThread thread_;
    PulseWorker* worker_;
};

} // namespace mixer
