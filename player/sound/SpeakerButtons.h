#pragma once
// The speaker buttons of the control bar: one shown while the speakers are
// muted, the other while sound is on. Pressing either toggles the system mute;
// the buttons swap only when the mixer reports the change. The window creates
// the two buttons (its skin buttons with the speaker glyphs) with the ids from
// MutedId / SoundOnId and hands them over.

#include "kit/core/StringTable.h"
#include "platform/mixer/MixerLink.h"

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

namespace sound {

class SpeakerButtons final : public QObject {
    Q_OBJECT

public:
    /// The authoring copy swaps the ids of the two buttons.
    static int MutedId(kit::Program program) {
        return program == kit::Program::Montarra ? 1019 : 1018;
    }
    static int SoundOnId(kit::Program program) {
        return program == kit::Program::Montarra ? 1018 : 1019;
    }

    /// Opens the mute link at once (the skin is being created) and shows the
    /// sound-on button until the mixer answers. `focusAfterPress` (the show
    /// window, which owns the keys) takes the focus back after a press.
    SpeakerButtons(mixer::MixerService* mixer, QAbstractButton* muted, QAbstractButton* soundOn,
                   QWidget* focusAfterPress, QObject* parent = nullptr);

    /// The mute state shown (true: the muted button is visible).
    bool ShowsMuted() const { return showsMuted_; }
    const mixer::MixerLink& Link() const { return link_; }
    /// What a press of either button does.
    void Toggle();

private:
    void ShowState();
    void Show(bool muted);

    mixer::MixerLink link_;
    QPointer<QAbstractButton> muted_;
    QPointer<QAbstractButton> soundOn_;
    QPointer<QWidget> focusAfterPress_;
    bool showsMuted_ = false;
};

} // namespace sound
