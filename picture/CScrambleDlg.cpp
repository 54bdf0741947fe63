/*
 * Collects and checks the choices for a scrambling run; the run itself is left to the caller,
 * which reads the public fields after OK. Those fields and the controls are two copies of the same
 * values: FillControls pushes them out and ReadControls pulls them back, so handlers read before
 * they change anything. Folder and format come from the profile when the dialog is built and
 * return to it only once OnOk has passed its checks. The password is not written there.
 */
#include "picture/CScrambleDlg.h"

#include "kit/DialogUnits.h"
#include "kit/Profile.h"
#include "kit/QtText.h"
#include "kit/core/Messages.h"
#include "kit/core/ShowPath.h"
#include "picture/CPasswordDlg.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

namespace picture {
namespace {

const QString kSection = QStringLiteral("SETTINGS");
const QString kActiveKey = QStringLiteral("SCRAMBLE_ACTIVE");
const QString kFolderKey = QStringLiteral("SCRAMBLE_FOLDER");
const QString kFormatKey = QStringLiteral("SCRAMBLE_FORMAT");
constexpr const char* kNotesTopic = "protect_image.htm";

// Positions are in dialog units and converted here. A nonzero id becomes the object name, so a
// control can be found by its number; 0 leaves it unnamed.
template <typename Control>
Control* Place(Control* control, int id, const kit::DialogUnits& du, int x, int y, int w, int h) {
    if (id)
        control->setObjectName(QString::number(id));
    control->setGeometry(du.ToPixels(x, y, w, h));
    return control;
}

} // namespace

CScrambleDlg::CScrambleDlg(int startMode, kit::Profile& profile, kit::Messages& messages,
                           Hooks hooks, QWidget* parent)
    : QDialog(parent), mode(startMode), profile_(profile), messages_(messages),
      hooks_(std::move(hooks)) {
    setWindowTitle(QStringLiteral("Scrambler"));
    // The font has to be set first, because the dialog units below are measured from it and the
    // whole layout scales with them.
    setFont(kit::DialogFont());
    const kit::DialogUnits du(font());
    setFixedSize(du.ToPixels(QSize(332, 190)));

    // Widths beyond the template's where the texts need them in this font.
    Place(new QLabel(QStringLiteral("Scramble the image files in a given folder"), this), 0, du, 8,
          8, 220, 8);
    auto* folderLabel = Place(new QLabel(QStringLiteral("Folder:"), this), 0, du, 8, 28, 22, 8);
    folderEdit_ = Place(new QLineEdit(this), 1059, du, 8, 36, 272, 14);
    folderLabel->setBuddy(folderEdit_);
    auto* browse =
        Place(new QPushButton(QStringLiteral("Browse..."), this), 1005, du, 284, 36, 38, 14);
    scrambleRadio_ =
        Place(new QRadioButton(QStringLiteral("Scramble files"), this), 1061, du, 20, 57, 59, 10);
    unscrambleRadio_ =
        Place(new QRadioButton(QStringLiteral("Unscramble files"), this), 1006, du, 20, 68, 67, 10);
    usePasswordCheck_ =
        Place(new QCheckBox(QStringLiteral("Use a password to scramble and unscramble"), this),
              1062, du, 20, 92, 220, 10);
    auto* passwordLabel =
        Place(new QLabel(QStringLiteral("Password:"), this), 0, du, 32, 112, 34, 8);
    passwordEdit_ = Place(new QLineEdit(this), 1058, du, 68, 108, 128, 14);
    // The confirmation takes no more, so a longer password could never match.
    passwordEdit_->setMaxLength(static_cast<int>(CPasswordDlg::kMaxLength));
    passwordLabel->setBuddy(passwordEdit_);
    sealedCheck_ =
        Place(new QCheckBox(QStringLiteral("&Encrypt strongly and detect any change"), this), 1063,
              du, 20, 130, 220, 10);
    // Players on Windows know only the first format: say so where it is chosen.
    auto* sealedNote = Place(new QLabel(QStringLiteral("Such pictures play only in Glimmora and "
                                                       "Montarra on this system, not on Windows."),
                                        this),
                             1064, du, 32, 142, 290, 8);
    sealedNote->setBuddy(sealedCheck_);
    auto* ok = Place(new QPushButton(QStringLiteral("OK"), this), 1, du, 152, 167, 50, 14);
    ok->setDefault(true);
    auto* cancel = Place(new QPushButton(QStringLiteral("Cancel"), this), 2, du, 212, 167, 50, 14);
    auto* help = Place(new QPushButton(QStringLiteral("Help"), this), 1023, du, 272, 167, 50, 14);

    // The clicked signal comes from the user and not from setChecked. With toggled, FillControls
    // would trigger ReadControls halfway through and overwrite values not yet shown.
    connect(usePasswordCheck_, &QCheckBox::clicked, this, &CScrambleDlg::OnUsePassword);
    // The two radio buttons share a parent and exclude each other, so this one's toggled signal
    // reports changes in both directions. It also fires from FillControls, which is harmless
    // because the handler only sets an enabled state.
    connect(scrambleRadio_, &QRadioButton::toggled, this, &CScrambleDlg::OnModeChanged);
    connect(browse, &QPushButton::clicked, this, &CScrambleDlg::OnBrowse);
    connect(help, &QPushButton::clicked, this, &CScrambleDlg::OnHelp);
    connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    folder = kit::ToNativePathBytes(
        profile_.ReadString(kSection, kFolderKey, kit::FromNativePath(DefaultFolder())));
    // Any other stored value, or none, leaves the format at Scrambled.
    if (profile_.ReadString(kSection, kFormatKey) == QStringLiteral("2"))
        format = ProtectedFormat::Sealed;
    // Must come last: it needs the controls to exist and the folder and format to be read.
    FillControls();
}

std::string CScrambleDlg::DefaultFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Qt can name a pictures folder that does not exist on disk, so its existence is tested before
    // it is offered.
    if (!pictures.isEmpty() && QDir(pictures).exists())
        return kit::ToNativePathBytes(pictures);
    return kit::ToNativePathBytes(QDir::homePath());
}

void CScrambleDlg::FillControls() {
    folderEdit_->setText(kit::FromNativePath(folder));
    scrambleRadio_->setChecked(mode == kScramble);
    unscrambleRadio_->setChecked(mode == kUnscramble);
    usePasswordCheck_->setChecked(usePassword);
    passwordEdit_->setText(kit::FromShowText(password));
    passwordEdit_->setEnabled(usePassword);
    sealedCheck_->setChecked(format == ProtectedFormat::Sealed);
    sealedCheck_->setEnabled(mode == kScramble);
}

void CScrambleDlg::ReadControls() {
    folder = kit::ToNativePathBytes(folderEdit_->text());
    // Scrambling is the result unless the other button is checked, so an unset pair also reads as
    // kScramble.
    mode = unscrambleRadio_->isChecked() ? kUnscramble : kScramble;
    usePassword = usePasswordCheck_->isChecked();
    password = kit::ToShowText(passwordEdit_->text());
    // A disabled box keeps its tick, so the format is still read while unscrambling; OnOk then
    // does not store it.
    format = sealedCheck_->isChecked() ? ProtectedFormat::Sealed : ProtectedFormat::Scrambled;
}

void CScrambleDlg::OnUsePassword() {
    // Reads all the controls, not just the box, so the fields also pick up whatever else has been
    // typed so far.
    ReadControls();
    passwordEdit_->setEnabled(usePassword);
}

void CScrambleDlg::OnModeChanged() {
    sealedCheck_->setEnabled(scrambleRadio_->isChecked());
}

void CScrambleDlg::OnBrowse() {
    // Reading first serves two ends: the browser starts at the folder just typed, and FillControls
    // afterwards does not undo other unsaved edits.
    ReadControls();
    if (!hooks_.chooseFolder)
        return;
    if (const auto chosen = hooks_.chooseFolder(this, folder)) {
        folder = *chosen;
        FillControls();
    }
}

void CScrambleDlg::OnHelp() {
    if (hooks_.showHelp)
        hooks_.showHelp(kNotesTopic);
}

// Each failed check returns false with the dialog still open, so the user can correct the entry;
// declining the notes is the exception and closes it.
bool CScrambleDlg::OnOk() {
    // Until the profile holds a value starting with "YES", OK only leads to the notes. Accepting
    // opens them, stores "YES" and leaves the dialog open, so a second press of OK starts the real
    // checks.
    if (!profile_.ReadString(kSection, kActiveKey, QStringLiteral("NO"))
             .startsWith(QStringLiteral("YES"))) {
        if (!messages_.AskOkCancel(
                "Please read the scramble notes before using this function for the first time !",
                kit::MessageIcon::Information)) {
            reject();
            return false;
        }
        OnHelp();
        profile_.WriteString(kSection, kActiveKey, QStringLiteral("YES"));
        return false;
    }
    ReadControls();
    // "~/x" is not expanded here either: whatever was typed must name a folder,
    // or the run would report "0 files" as if it had worked.
    if (!kit::IsDirectory(folder)) {
        messages_.ShowOk("The folder \"" + folder + "\" was not found.", kit::MessageIcon::Warning);
        return false;
    }
    // A ticked password box with nothing in it would write unprotected copies.
    if (usePassword && password.empty()) {
        messages_.ShowOk("Please enter a password, or clear \"Use a password\".",
                         kit::MessageIcon::Warning);
        return false;
    }
    // Only scrambling asks again, since a mistyped password there would go into the new copies
    // unnoticed.
    if (usePassword && mode == kScramble) {
        // Without a hook the answer is empty, the same as Cancel, so scrambling with a password
        // cannot proceed unconfirmed.
        const auto again = hooks_.confirmPassword ? hooks_.confirmPassword(this) : std::nullopt;
        if (!again)
            return false;
        if (*again != password) {
            messages_.ShowOk("Passwords are not identical !", kit::MessageIcon::Warning);
            return false;
        }
    }
    profile_.WriteString(kSection, kFolderKey, kit::FromNativePath(folder));
    // Unscrambling leaves the stored format alone, so the choice for the next scrambling run is
    // kept.
    if (mode == kScramble)
        profile_.WriteString(kSection, kFormatKey, QString::number(static_cast<int>(format)));
    accept();
    return true;
}

} // namespace picture
