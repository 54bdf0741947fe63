/*
 * Offers a transition, its time and a pan and zoom motion, and tries them on pictures of the show.
 * Load sets the controls and picks up to two pictures through a temporary play list; Read stores
 * the choices. The rows of the two boxes are themselves the stored numbers, so nothing is
 * translated in between. The preview plays from the controls, not from the form, so a trial needs
 * no Read first.
 */
#include "authoring/settings/CTransitionPage.h"

#include "authoring/core/TransitionNames.h"
#include "authoring/settings/TransitionPreview.h"
#include "kit/QtText.h"
#include "kit/core/Messages.h"
#include "kit/core/ShowPath.h"
#include "show/PlayList.h"
#include "show/ShowConstants.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>

#include <algorithm>

namespace authoring {
namespace {

using kit::ControlKind;

// Dialog 253 in dialog units.
constexpr kit::ControlItem kControls[] = {
    {ControlKind::Text, 0, "Time of the transition:", 7, 31, 90, 8, CTransitionPage::kTime},
    {ControlKind::Number, CTransitionPage::kTime, "", 100, 28, 40, 13},
    {ControlKind::Text, 0, "100..5000 milliseconds", 146, 31, 100, 8},
    {ControlKind::Button, CTransitionPage::kPlayPreview, "Play preview", 7, 70, 70, 14},
};

// The preview shows pictures no larger than its area needs.
constexpr int kPreviewPictureSide = 640;

// Entries keep the order given, and Load and Read use the row as the setting's value. Inserting a
// choice in the middle would shift the meaning of stored numbers.
QComboBox* ChoiceBox(QWidget* parent, std::span<const char* const> choices, const QString& name) {
    auto* box = new QComboBox(parent);
    for (const char* choice : choices)
        box->addItem(QString::fromUtf8(choice));
    box->setAccessibleName(name);
    return box;
}

QImage PreviewPicture(const std::string& path) {
    QImageReader reader(kit::FromNativePath(path));
    const QSize size = reader.size();
    // A 4000 by 3000 picture comes out as 640 by 480. Smaller ones keep their size, and one whose
    // size isn't known beforehand is read unscaled.
    if (size.isValid() && std::max(size.width(), size.height()) > kPreviewPictureSide)
        reader.setScaledSize(
            size.scaled(kPreviewPictureSide, kPreviewPictureSide, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

CTransitionPage::CTransitionPage(const AuthoringServices& services, QWidget* parent)
    : SettingsPage(kDialogId, QStringLiteral("Transitions"), true, services, parent),
      kind_(ChoiceBox(this, TransitionChoices(), QStringLiteral("Transition"))),
      motion_(ChoiceBox(this, MotionChoices(), QStringLiteral("Pan and zoom"))),
      preview_(new TransitionPreview(this)) {
    BuildControls(kControls);
    const kit::DialogUnits& u = units();
    // The two boxes aren't in the control table, so they and their labels are placed by hand in
    // the rows it leaves free. The buddies make the label shortcuts reach the boxes.
    auto* kindLabel = new QLabel(QStringLiteral("&Transition:"), this);
    kindLabel->setGeometry(u.ToPixels(7, 12, 90, 8));
    kindLabel->setBuddy(kind_);
    kind_->setGeometry(u.ToPixels(100, 9, 170, 14));
    auto* motionLabel = new QLabel(QStringLiteral("&Pan and zoom:"), this);
    motionLabel->setGeometry(u.ToPixels(7, 50, 90, 8));
    motionLabel->setBuddy(motion_);
    motion_->setGeometry(u.ToPixels(100, 47, 170, 14));
    preview_->setGeometry(u.ToPixels(100, 70, 170, 128));
    Control(kPlayPreview)
        ->setAccessibleDescription(
            QStringLiteral("Plays the chosen transition between two pictures of the show"));
    connect(Get<QAbstractButton>(kPlayPreview), &QAbstractButton::clicked, this,
            [this] { PlayPreview(); });
}

void CTransitionPage::Load(const ShowSettingsForm& form) {
    // A value out of range in the file is the default, as the player takes it.
    const int kind = form.values.transition;
    kind_->setCurrentIndex(kind >= 0 && kind < kind_->count() ? kind : 0);
    const int ms = form.values.transTime;
    // A stored 50 is shown as 1000, and a later Read stores that 1000.
    SetNumber(kTime, kTimeRange.Contains(ms) ? ms : 1000);
    const int motion = form.values.motion;
    motion_->setCurrentIndex(motion >= 0 && motion < motion_->count() ? motion : 0);
    TakePreviewPictures(form);
}

bool CTransitionPage::Read(ShowSettingsForm& form) {
    int ms = form.values.transTime;
    // The time is the only field that can fail, so it is checked first; a failure then leaves all
    // three settings as they were.
    if (!ReadNumber(kTime, kTimeRange, ms))
        return false;
    form.values.transition = kind_->currentIndex();
    form.values.transTime = ms;
    form.values.motion = motion_->currentIndex();
    return true;
}

void CTransitionPage::PlayPreview() {
    // The time as typed, or the default while the field holds no valid time.
    bool ok = false;
    // An empty field or "abc" leaves ok false, and 6000 parses but is out of range: these play at
    // 1000, while 250 plays as typed.
    const int typed = Text(kTime).empty() ? 0 : QString::fromStdString(Text(kTime)).toInt(&ok);
    preview_->Play(kind_->currentIndex(), ok && kTimeRange.Contains(typed) ? typed : 1000,
                   motion_->currentIndex());
}

void CTransitionPage::TakePreviewPictures(const ShowSettingsForm& form) {
    // Relative paths are joined to the show folder; absolute or empty ones, and those of a show
    // without a folder, pass unchanged.
    const auto inShow = [&](const std::string& path) {
        if (path.empty() || kit::IsAbsolutePath(path) || form.values.showFolder.empty())
            return path;
        return kit::JoinPath(form.values.showFolder, kit::ToNativePath(path));
    };
    // The preview says nothing of a damaged or missing list: the Sources page is where that is
    // seen.
    kit::SilentMessages silent;
    // The list is given a pointer to silent, which is declared first and so outlives it.
    show::PlayList list(&silent);
    switch (form.values.imageInfoType) {
    case show::kSourcePicture:
        if (!form.pictureField.empty())
            list.AddFile(inShow(form.pictureField));
        break;
    case show::kSourceFolder:
        if (!form.folderField.empty())
            list.AddFolder(inShow(form.folderField), {}, false);
        break;
    case show::kSourceList:
        if (!form.listField.empty())
            list.LoadListFile(inShow(form.listField));
        break;
    default:
        break;
    }
    // Places not filled stay null images: the second for a show of one picture, both for an empty
    // one. A picture that can't be read is null as well.
    QImage pictures[2];
    for (int i = 0; i < std::min(list.GetCount(), 2); ++i) {
        show::PlayEntry entry;
        if (list.EntryAt(i, entry))
            pictures[i] = PreviewPicture(entry.picturePath);
    }
    preview_->SetPictures(pictures[0], pictures[1]);
}

} // namespace authoring
