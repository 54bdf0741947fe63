#include "authoring/edit/CPageEditSound.h"

#include "authoring/edit/EditMessages.h"

#include "kit/DialogUnits.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace authoring {
CPageEditSound::CPageEditSound(EditShowSession& session, AuthoringServices& services,
                               QWidget* parent)
    : CEditPage(session, services, "Image liste (Showlist.txt)", parent) {
    setObjectName(QString::number(kDialogId));
    const kit::DialogUnits& du = units();
    auto* label = new QLabel(QStringLiteral("Sound file:"), this);
    label->setGeometry(du.ToPixels(7, 150, 100, 8));
    sound_ = new QLineEdit(this);
    sound_->setObjectName(QString::number(kSoundFileId));
    sound_->setGeometry(du.ToPixels(7, 160, 228, 12));
    label->setBuddy(sound_);
    browse_ = new QPushButton(QStringLiteral("Browse..."), this);
    browse_->setObjectName(QString::number(kBrowseId));
    browse_->setGeometry(du.ToPixels(242, 159, 52, 14));
    classA_ = new QRadioButton(
        QStringLiteral("Stop the sound when the next image supports sound (Class A)"), this);
    classA_->setObjectName(QString::number(kClassAId));
    classA_->setGeometry(du.ToPixels(7, 177, 287, 10));
    classB_ = new QRadioButton(
        QStringLiteral("Pause the image timer until the sound file has finished playing (Class B)"),
        this);
    classB_->setObjectName(QString::number(kClassBId));
    classB_->setGeometry(du.ToPixels(7, 189, 287, 10));
    classA_->setChecked(true);

    connect(sound_, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    for (QRadioButton* radio : {classA_, classB_})
        connect(radio, &QRadioButton::clicked, this, [this] { edited_ = true; });
    connect(browse_, &QPushButton::clicked, this, &CPageEditSound::OnBrowse);
}

void CPageEditSound::LoadFields(const std::string& line) {
    std::string sound;
    if (session_.list().SoundFileOf(line, sound))
        sound = CutListFolder(sound);
    sound_->setText(kit::FromNativePath(sound));
    char soundClass = 'A';
    show::PlayList::SoundClassOf(line, soundClass);
    (soundClass == 'B' ? classB_ : classA_)->setChecked(true);
    edited_ = false;
}

void CPageEditSound::StorePending() {
    if (!edited_ || shownPath().empty())
        return;
    const std::string typed = kit::ToNativePathBytes(sound_->text().trimmed());
    session_.StoreSound(shownPath(), CutListFolder(typed), classB_->isChecked() ? 'B' : 'A');
    edited_ = false;
}

std::string CPageEditSound::CutListFolder(const std::string& path) const {
    // The list stores sounds relative to its folder; a full path typed into
    // the field that lies there is taken the same way.
    return session_.RelativeToList(path).value_or(path);
}

void CPageEditSound::OnBrowse() {
    const std::string current = kit::CurrentDirectory();
    const std::string chosen =
        services_.dialogs->ChooseOpenFile(this, kSoundFilter, session_.listFolder());
    kit::SetCurrentDirectory(current);
    if (chosen.empty())
        return;
    const std::optional<std::string> relative = session_.RelativeToList(chosen);
    if (!relative || relative->empty()) {
        ShowOutsideListFolder(*services_.messages);
        return;
    }
    sound_->setText(kit::FromNativePath(*relative));
    classA_->setChecked(true);
    edited_ = true;
}

} // namespace authoring
