#pragma once
// "Image Sound" (dialog 248): the sound of each picture and its class.

#include "authoring/edit/CEditPage.h"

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
        "(.mp3)|*.mp3|Sound Files (.wav;.mid;.mp2;.mp3)|*.wav;*.mid;*.mp2;*.mp3||";

    CPageEditSound(EditShowSession& session, AuthoringServices& services,
                   QWidget* parent = nullptr);

    void StorePending() override;
    void OnBrowse();

    QLineEdit* soundEdit() const { return sound_; }
    QPushButton* browseButton() const { return browse_; }
    QRadioButton* classAButton() const { return classA_; }
    QRadioButton* classBButton() const { return classB_; }

protected:
    void LoadFields(const std::string& line) override;

private:
    std::string CutListFolder(const std::string& path) const;

    QLineEdit* sound_;
    QPushButton* browse_;
    QRadioButton* classA_;
    QRadioButton* classB_;
    bool edited_ = false;
};

} // namespace authoring
