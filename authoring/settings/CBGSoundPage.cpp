/*
 * Lays out the background sound page from a control table and moves three values between the form
 * and the controls. Load also keeps the form's show folder, which Browse falls back on, so Load
 * has to run before that fallback is of use. Read writes the same three values back and accepts
 * whatever the page holds.
 */
#include "authoring/settings/CBGSoundPage.h"

#include "kit/core/ShowPath.h"

#include <QAbstractButton>

namespace authoring {
namespace {

using kit::ControlKind;

// Dialog 252 in dialog units.
constexpr kit::ControlItem kControls[] = {
    {ControlKind::Text, 0, "Sound file (wav, mid, mp2, mp3)", 7, 10, 200, 8,
     CBGSoundPage::kSoundFile},
    {ControlKind::Edit, CBGSoundPage::kSoundFile, "", 7, 22, 271, 13},
    {ControlKind::Button, CBGSoundPage::kBrowse, "Browse...", 284, 21, 59, 14},
    {ControlKind::Check, CBGSoundPage::kRepeat, "Play background sound file in an endless loop", 7,
     48, 336, 10},
    {ControlKind::Check, CBGSoundPage::kPauseForPictureSound,
     "Pause background sound while an image sound file is played.", 7, 62, 336, 10},
    {ControlKind::Text, 0,
     "The background sound file will restart as soon as the next non-sound-file image is "
     "displayed.",
     19, 76, 324, 18},
};

} // namespace

CBGSoundPage::CBGSoundPage(const AuthoringServices& services, QWidget* parent)
    : SettingsPage(kDialogId, QStringLiteral("Background Sound"), true, services, parent) {
    BuildControls(kControls);
    // The caption "Browse..." does not say what is being chosen; the description tells screen
    // reader users.
    Control(kBrowse)->setAccessibleDescription(QStringLiteral("Choose the sound file"));
    connect(Get<QAbstractButton>(kBrowse), &QAbstractButton::clicked, this, [this] { Browse(); });
}

void CBGSoundPage::Load(const ShowSettingsForm& form) {
    showFolder_ = form.values.showFolder;
    SetPath(kSoundFile, form.values.bgsFile);
    // The form holds these options as numbers, and any value other than 0 shows as checked.
    SetChecked(kRepeat, form.values.bgsRepeat != 0);
    SetChecked(kPauseForPictureSound, form.values.bgsMute != 0);
}

bool CBGSoundPage::Read(ShowSettingsForm& form) {
    form.values.bgsFile = Path(kSoundFile);
    ReadCheck(kRepeat, form.values.bgsRepeat);
    ReadCheck(kPauseForPictureSound, form.values.bgsMute);
    return true;
}

void CBGSoundPage::Browse() {
    if (!services().dialogs)
        return;
    // The chooser starts in the folder of the sound already entered, and in the show folder when
    // the field yields none.
    const std::string start = kit::FolderOf(Path(kSoundFile));
    const std::string path =
        services().dialogs->ChooseOpenFile(this, kSoundFilter, start.empty() ? showFolder_ : start);
    if (!path.empty())
        SetPath(kSoundFile, path);
}

} // namespace authoring
