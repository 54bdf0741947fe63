/*
 * Edits the sound file and sound class of the shown entry and plays its sound. LoadFields fills
 * the fields and keeps the name both as stored bytes and as displayed text; StorePending writes to
 * the session only after a user's edit. Names are cut to the list's folder where they lie in it,
 * and a name the session refuses brings a message. Playback goes through media_, which is either
 * handed in or created at the first play.
 */
#include "authoring/edit/CPageEditSound.h"

#include "authoring/edit/EditMessages.h"

#include "kit/DialogUnits.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "platform/sound/DeferredSoundMedia.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace authoring {
CPageEditSound::CPageEditSound(EditShowSession& session, AuthoringServices& services,
                               QWidget* parent)
    : CEditPage(session, services, "Picture list (Showlist.txt)", parent) {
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
    play_ = new QPushButton(QStringLiteral("Play"), this);
    play_->setObjectName(QStringLiteral("PlaySound"));
    play_->setToolTip(QStringLiteral("Play the sound of the selected image"));
    play_->setGeometry(du.ToPixels(242, 131, 52, 14));
    connect(play_, &QPushButton::clicked, this, &CPageEditSound::OnPlay);

    // textEdited and the radio buttons' clicked come from user actions, not from setText or
    // setChecked, so LoadFields can fill the fields without marking an edit.
    connect(sound_, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    for (QRadioButton* radio : {classA_, classB_})
        connect(radio, &QRadioButton::clicked, this, [this] { edited_ = true; });
    connect(browse_, &QPushButton::clicked, this, &CPageEditSound::OnBrowse);
}

CPageEditSound::~CPageEditSound() {
    // playing_ is 0 while no sound is open. ownMedia_ is still alive here, as members are
    // destroyed after this body; media passed to SetSoundMedia must also still exist.
    if (playing_ && media_)
        media_->Close(playing_);
}

void CPageEditSound::SetSoundMedia(sound::SoundMedia* media) {
    // The handle belongs to the old media object and has to be closed there before the pointer
    // changes. Passing null makes the next play create the page's own.
    if (playing_ && media_)
        media_->Close(playing_);
    playing_ = 0;
    media_ = media;
}

void CPageEditSound::OnPlay() {
    // Stores first, so the sound just typed or chosen is the one that plays.
    StorePending();
    std::string sound;
    if (!session_.list().SoundFileOf(session_.LineAt(selected()), sound))
        return;
    if (!media_) {
        ownMedia_ = std::make_unique<platform::DeferredSoundMedia>();
        media_ = ownMedia_.get();
    }
    // Closes the previous sound, so pressing Play again starts over instead of losing the open
    // handle.
    if (playing_)
        media_->Close(playing_);
    playing_ = media_->Open(kit::ResolveOnDisk(sound));
    media_->Play(playing_);
}

void CPageEditSound::LoadFields(const std::string& line) {
    std::string sound;
    if (session_.list().SoundFileOf(line, sound))
        sound = CutListFolder(sound);
    loadedBytes_ = sound;
    // Sound names are show text like the info texts: a name written on
    // Windows is Windows-1252, not UTF-8.
    loadedText_ = kit::FromShowText(sound);
    sound_->setText(loadedText_);
    // Class A is the preset for a line that yields no class; anything other than B also selects A.
    char soundClass = 'A';
    show::PlayList::SoundClassOf(line, soundClass);
    (soundClass == 'B' ? classB_ : classA_)->setChecked(true);
    const bool enabled = !session_.isListOfLists();
    for (QWidget* w : std::initializer_list<QWidget*>{sound_, browse_, classA_, classB_})
        w->setEnabled(enabled);
    play_->setEnabled(!sound.empty());
    edited_ = false;
}

void CPageEditSound::StorePending() {
    if (!edited_ || shownIndex() < 0)
        return;
    // Cleared before storing, so a repeated call writes nothing until the next edit.
    edited_ = false;
    const char soundClass = classB_->isChecked() ? 'B' : 'A';
    // Only the class was changed. The original bytes go back as they were, because converting the
    // name to text and back could alter them.
    if (sound_->text() == loadedText_) {
        session_.StoreSound(shownIndex(), loadedBytes_, soundClass);
        return;
    }
    const std::optional<std::string> name =
        session_.SoundNameFor(CutListFolder(kit::ToShowText(sound_->text().trimmed())));
    if (!name) {
        ShowOutsideListFolder(*services_.messages);
        sound_->setText(loadedText_);
        return;
    }
    session_.StoreSound(shownIndex(), *name, soundClass);
    // Remembers the typed text beside the accepted name. If a full path was typed and only the
    // class changes next, the texts match and the accepted name is stored again.
    loadedBytes_ = *name;
    loadedText_ = sound_->text();
}

// A path outside the list's folder comes back unchanged, which leaves the decision to
// SoundNameFor.
std::string CPageEditSound::CutListFolder(const std::string& path) const {
    // The list stores sounds relative to its folder; a full path typed into
    // the field that lies there is taken the same way.
    return session_.RelativeToList(path).value_or(path);
}

void CPageEditSound::OnBrowse() {
    const std::string chosen =
        services_.dialogs->ChooseOpenFile(this, kSoundFilter, session_.listFolder());
    if (chosen.empty())
        return;
    const std::optional<std::string> relative = session_.RelativeToList(chosen);
    // An empty relative path names no file and is refused like one outside the folder.
    if (!relative || relative->empty()) {
        ShowOutsideListFolder(*services_.messages);
        return;
    }
    sound_->setText(kit::FromShowText(*relative));
    // A newly chosen file starts as class A, whatever the previous sound had. setText and
    // setChecked do not mark an edit, so edited_ is set by hand, and the entry changes at the next
    // StorePending.
    classA_->setChecked(true);
    edited_ = true;
}

} // namespace authoring
