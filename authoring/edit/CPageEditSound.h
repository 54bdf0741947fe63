#pragma once
// "Image Sound" (dialog 248): the sound of each picture and its class.

#include "authoring/edit/CEditPage.h"
#include "player/sound/core/SoundMedia.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace authoring {

class CPageEditSound final : public CEditPage {
    Q_OBJECT

public:
    static constexpr int kDialogId = 248;
    static constexpr int kSoundFileId = 1089;
    static constexpr int kBrowseId = 1005;
    static constexpr int kClassAId = 1091;
    static constexpr int kClassBId = 1092;
    static constexpr const char* kSoundFilter =
        "wav Files (.wav)|*.wav|mid Files (.mid)|*.mid|mp2 Files (.mp2)|*.mp2|mp3 Files "
        "(.mp3)|*.mp3|ogg Files (.ogg;.opus)|*.ogg;*.opus|flac Files (.flac)|*.flac|m4a Files "
        "(.m4a)|*.m4a|Sound Files (.wav;.mid;.mp2;.mp3;.ogg;.opus;.flac;.m4a)|*.wav;*.mid;*.mp2;"
        "*.mp3;*.ogg;*.opus;*.flac;*.m4a||";

    CPageEditSound(EditShowSession& session, AuthoringServices& services,
                   QWidget* parent = nullptr);
    ~CPageEditSound() override;

    void StorePending() override;
    void OnBrowse();
    /// Sounds the selected entry's sound (stopping the one playing).
    void OnPlay();
    /// The media layer Play uses; null makes the page open Qt's own on first use.
    void SetSoundMedia(sound::SoundMedia* media);

    QLineEdit* soundEdit() const { return sound_; }
    QPushButton* browseButton() const { return browse_; }
    QPushButton* playButton() const { return play_; }
    QRadioButton* classAButton() const { return classA_; }
    QRadioButton* classBButton() const { return classB_; }

protected:
    void LoadFields(const std::string& line) override;

private:
    std::string CutListFolder(const std::string& path) const;

    /// The sound name as the entry holds it, and as the field showed it: a
    /// field left as it was stores these bytes again, whatever their code page.
    std::string loadedBytes_;
    QString loadedText_;
    QLineEdit* sound_;
    QPushButton* browse_;
    QPushButton* play_;
    sound::SoundMedia* media_ = nullptr;
    std::unique_ptr<sound::SoundMedia> ownMedia_;
    sound::MediaHandle playing_ = 0;
    QRadioButton* classA_;
    QRadioButton* classB_;
    bool edited_ = false;
};

} // namespace authoring
