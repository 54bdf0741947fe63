#pragma once
// "Transitions": how each picture gives way to the next (the kind and its
// time) and whether pictures pan and zoom while they are shown, with a
// preview that plays the choice between two of the show's pictures.

#include "authoring/settings/SettingsPage.h"

class QComboBox;

namespace authoring {

class TransitionPreview;

class CTransitionPage final : public SettingsPage {
    Q_OBJECT

public:
    static constexpr int kDialogId = 253;
    static constexpr int kTime = 1201;
    static constexpr int kPlayPreview = 1202;
    static constexpr IntRange kTimeRange{100, 5000};

    CTransitionPage(const AuthoringServices& services, QWidget* parent);

    void Load(const ShowSettingsForm& form) override;
    bool Read(ShowSettingsForm& form) override;

    QComboBox* kindBox() const { return kind_; }
    QComboBox* motionBox() const { return motion_; }
    TransitionPreview* preview() const { return preview_; }

private:
    void PlayPreview();
    /// The first two pictures of the show the sheet edits, for the preview.
    void TakePreviewPictures(const ShowSettingsForm& form);

    QComboBox* kind_;
    QComboBox* motion_;
    TransitionPreview* preview_;
};

} // namespace authoring
