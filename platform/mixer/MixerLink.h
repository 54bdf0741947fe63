#pragma once
// One control of the speaker line (its volume or its mute) on the shared
// mixer. The volume slider and the mute buttons each hold one.

#include "platform/mixer/MixerService.h"

#include <QObject>
#include <QString>

namespace mixer {

class MixerLink final : public QObject {
    Q_OBJECT

public:
    MixerLink(MixerService* mixer, MixerControl control, QObject* parent = nullptr);

    /// Opens the mixer for this control; `opened` follows from the event loop.
    void Open();
    bool IsOpen() const { return open_; }
    OpenResult Result() const { return result_; }
    /// The control exists and can be read and written.
    bool HasControl() const { return open_ && mixer_->HasControl(); }
    MixerControl Control() const { return control_; }
    quint32 Minimum() const { return mixer_->Minimum(); }
    quint32 Maximum() const { return mixer_->Maximum(); }
    QString LineName() const { return mixer_->LineName(); }
    QString ControlName() const;

    /// Reads the control (mute: 1 when muted); false without a control.
    bool ReadValue(quint32& value);
    /// The value of the last successful read.
    quint32 Value() const { return value_; }
    /// Writes the control; ignored without a control.
    void WriteValue(quint32 value);

signals:
    void opened(mixer::OpenResult result);
    /// The mixer reported a change of this control's value.
    void changed();

private:
    MixerService* mixer_;
    MixerControl control_;
    bool waiting_ = false;
    bool open_ = false;
    OpenResult result_ = OpenResult::Pending;
    quint32 value_ = 0;
};

} // namespace mixer
