/*
 * Ties one control to the shared service, whose signals reach every link, and passes on only what
 * concerns this one. Open must come first: until its answer arrives, changes are dropped and reads
 * and writes do nothing.
 */
#include "platform/mixer/MixerLink.h"

namespace mixer {

MixerLink::MixerLink(MixerService* mixer, MixerControl control, QObject* parent)
    : QObject(parent), mixer_(mixer), control_(control) {
    connect(mixer_, &MixerService::opened, this, [this](OpenResult result) {
        // Another link's request also ends in this signal; only a link that asked may take the
        // answer.
        if (!waiting_)
            return;
        waiting_ = false;
        result_ = result;
        // NoControl counts as open, yet HasControl stays false because the service wants Ok.
        open_ = result == OpenResult::Ok || result == OpenResult::NoControl;
        emit opened(result);
    });
    connect(mixer_, &MixerService::controlChanged, this, [this](MixerControl which) {
        if (open_ && which == control_)
            emit changed();
    });
}

void MixerLink::Open() {
    if (waiting_ || open_)
        return;
    waiting_ = true;
    mixer_->Open();
}

QString MixerLink::ControlName() const {
    return control_ == MixerControl::Volume ? QStringLiteral("Volume") : QStringLiteral("Mute");
}

bool MixerLink::ReadValue(quint32& value) {
    if (!HasControl())
        return false;
    value = control_ == MixerControl::Volume ? mixer_->Volume() : (mixer_->Muted() ? 1u : 0u);
    value_ = value;
    return true;
}

void MixerLink::WriteValue(quint32 value) {
    if (!HasControl())
        return;
    if (control_ == MixerControl::Volume)
        mixer_->WriteVolume(value);
    else
        mixer_->WriteMute(value != 0);
}

} // namespace mixer
