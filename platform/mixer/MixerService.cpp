#include "platform/mixer/MixerService.h"

namespace mixer {

MixerService::MixerService(QObject* parent) : QObject(parent) {
    qRegisterMetaType<mixer::OpenResult>();
    qRegisterMetaType<mixer::MixerControl>();
}

MixerService::~MixerService() = default;

void MixerService::Open() {
    if (result_ != OpenResult::Pending) {
        QMetaObject::invokeMethod(
            this, [this] { emit opened(result_); }, Qt::QueuedConnection);
        return;
    }
    if (requested_)
        return; // the answer on its way serves every caller
    requested_ = true;
    RequestOpen();
}

void MixerService::WriteVolume(quint32 value) {
    if (HasControl())
        RequestVolume(value);
}

void MixerService::WriteMute(bool muted) {
    if (HasControl())
        RequestMute(muted);
}

void MixerService::DeliverOpened(OpenResult result, quint32 maximum, const QString& lineName) {
    if (result_ != OpenResult::Pending)
        return;
    result_ = result;
    maximum_ = maximum;
    lineName_ = lineName;
    emit opened(result_);
}

void MixerService::DeliverState(bool haveLine, quint32 volume, bool muted) {
    haveLine_ = haveLine;
    if (!haveLine)
        return;
    // Reports also come for changes that touch neither value (a sink going
    // idle, for one); only real changes move the controls.
    const bool volumeChanged = volume != volume_;
    const bool muteChanged = muted != muted_;
    volume_ = volume;
    muted_ = muted;
    if (volumeChanged)
        emit controlChanged(MixerControl::Volume);
    if (muteChanged)
        emit controlChanged(MixerControl::Mute);
}

} // namespace mixer
