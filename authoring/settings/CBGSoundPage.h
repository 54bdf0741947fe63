/*
 * Declares a settings page that copies three sound values from a form into its controls and back,
 * with a file chooser to fill the path. The control ids are public because the layout table in the
 * .cpp lies outside the class and names its controls by them.
 */
#pragma once
// "Background Sound": the sound under the whole show, repeated or once, and
// whether picture sounds pause it.

#include "authoring/settings/SettingsPage.h"

namespace authoring {

class CBGSoundPage final : public SettingsPage {
    Q_OBJECT

public:
    static constexpr int kDialogId = 252;
    static constexpr int kSoundFile = 1104;
    static constexpr int kBrowse = 1005;
    static constexpr int kRepeat = 1106;
    static constexpr int kPauseForPictureSound = 1107;

    // Names and patterns alternate between the bars; the first pair covers all the formats that
    // follow singly.
    static constexpr const char* kSoundFilter =
        "Sound Files (.wav;.mid;.mp2;.mp3;.ogg;.opus;.flac;.m4a)|*.wav;*.mid;*.mp2;*.mp3;*.ogg;"
        "*.opus;*.flac;*.m4a|wav Files (.wav)|*.wav|mid Files (.mid)|*.mid|mp2 Files "
        "(.mp2)|*.mp2|mp3 Files (.mp3)|*.mp3|ogg Files (.ogg;.opus)|*.ogg;*.opus|flac Files "
        "(.flac)|*.flac|m4a Files (.m4a)|*.m4a||";

    CBGSoundPage(const AuthoringServices& services, QWidget* parent);

    void Load(const ShowSettingsForm& form) override;
    bool Read(ShowSettingsForm& form) override;

private:
    void Browse();

    std::string showFolder_;
};

} // namespace authoring
