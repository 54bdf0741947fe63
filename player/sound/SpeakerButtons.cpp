/*
 * Shows the system mute state with two buttons and toggles it through one mixer link. A press only
 * writes to the link; the buttons change when the link's signal leads back through ShowState to
 * Show.
 */
#include "player/sound/SpeakerButtons.h"

#include <QAbstractButton>

namespace sound {

SpeakerButtons::SpeakerButtons(mixer::MixerService* mixer, QAbstractButton* muted,
                               QAbstractButton* soundOn, QWidget* focusAfterPress, QObject* parent)
    : QObject(parent), link_(mixer, mixer::MixerControl::Mute), muted_(muted), soundOn_(soundOn),
      focusAfterPress_(focusAfterPress) {
    for (QAbstractButton* button : {muted, soundOn})
        connect(button, &QAbstractButton::clicked, this, &SpeakerButtons::Toggle);
    // Connected before Open, with the default shown first, so an answer given during Open is
    // neither missed nor overwritten.
    connect(&link_, &mixer::MixerLink::opened, this, &SpeakerButtons::ShowState);
    connect(&link_, &mixer::MixerLink::changed, this, &SpeakerButtons::ShowState);
    Show(false);
    link_.Open();
}

void SpeakerButtons::Toggle() {
    if (!link_.HasControl())
        return; // no mixer or no mute control: the button does nothing
    link_.WriteValue(link_.Value() != 0 ? 0 : 1);
    if (focusAfterPress_)
        focusAfterPress_->setFocus();
}

// A failed read leaves the buttons as they were.
void SpeakerButtons::ShowState() {
    quint32 value = 0;
    if (link_.ReadValue(value))
        Show(value != 0);
}

void SpeakerButtons::Show(bool muted) {
    showsMuted_ = muted;
    if (muted_)
        muted_->setVisible(muted);
    if (soundOn_)
        soundOn_->setVisible(!muted);
}

} // namespace sound
