#pragma once
// The PulseAudio side of PulseMixer. Its slots run on the mixer thread; its
// signals are emitted there or on libpulse's own thread and reach the window
// thread queued. It never touches anything of the window thread.

#include <QObject>
#include <QString>

#include <pulse/pulseaudio.h>

#include <string>

namespace mixer {

struct PulseLibrary;

class PulseWorker final : public QObject {
    Q_OBJECT

public:
    PulseWorker() = default;
    /// Call after the mixer thread has finished.
    ~PulseWorker() override;

public slots:
    void open();
    void setVolume(quint32 value);
    void setMute(bool muted);

signals:
    void opened(int result, quint32 maximum, const QString& lineName);
    void state(bool haveLine, quint32 volume, bool muted);

private:
    static void OnContextState(pa_context* context, void* self);
    static void OnServerInfo(pa_context* context, const pa_server_info* info, void* self);
    static void OnSinkInfo(pa_context* context, const pa_sink_info* info, int eol, void* self);
    static void OnEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                        void* self);
    void ReportOpened(int result, quint32 maximum = 0, const QString& lineName = {});
    void LoseLine();
    bool Ready() const;

    const PulseLibrary* pa_ = nullptr; // loaded by open()
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    bool reported_ = false;
    uint32_t sinkIndex_ = PA_INVALID_INDEX;
    uint8_t channels_ = 0;
};

} // namespace mixer
