/*
 * Edits how the show runs: its timer, title, ending, displays and password. Most values live in
 * the controls between Load and Read, but the password has no field and is kept in password_,
 * which EditPassword changes through a separate dialog. The seconds field follows the timer check
 * box, both after a click and after a Load.
 */
#include "authoring/settings/CPageCtrl.h"

#include "platform/guard/GuardLibrary.h"

#include <QAbstractButton>

namespace authoring {
namespace {

using kit::ControlKind;

// The note under the guard's check names the library as this system calls it.
const std::string kGuardNote = std::string("To do this, the \"") +
                               platform::GuardLibrary::kFileName +
                               "\" file must be copied into the same folder as the one "
                               "containing Glimmora.";

// Dialog 155 in dialog units.
const kit::ControlItem kControls[] = {
    {ControlKind::Group, 0, "Timer", 7, 7, 336, 34},
    {ControlKind::Check, CPageCtrl::kTimer, "Timer", 15, 22, 50, 10},
    {ControlKind::Text, 0, "Time per Picture:", 75, 23, 68, 8, CPageCtrl::kSeconds},
    {ControlKind::Number, CPageCtrl::kSeconds, "", 145, 20, 30, 13},
    {ControlKind::Text, 0, "1..65 Seconds", 181, 23, 80, 8},
    {ControlKind::Text, 0, "Title:", 7, 52, 30, 8, CPageCtrl::kTitle},
    {ControlKind::Edit, CPageCtrl::kTitle, "", 40, 49, 303, 13},
    {ControlKind::Check, CPageCtrl::kRepeat, "Repeat (Repeat show after last picture)", 7, 70, 336,
     10},
    {ControlKind::Check, CPageCtrl::kAutoExit,
     "Timer control: close all windows and terminate program after last image", 7, 83, 336, 10},
    {ControlKind::Check, CPageCtrl::kAutoClose, "Terminate program on closing the Player window", 7,
     96, 336, 10},
    {ControlKind::Check, CPageCtrl::kShowErrors, "Show Errors", 7, 109, 150, 10},
    {ControlKind::Check, CPageCtrl::kContextMenu, "Enable Context Menu", 165, 109, 150, 10},
    {ControlKind::Check, CPageCtrl::kShowPath, "Show path/filename", 7, 122, 150, 10},
    {ControlKind::Check, CPageCtrl::kPrintGuard,
     "Deactivate the \"Print Screen\" function for password protected images (for Glimmora "
     "only)",
     7, 142, 336, 10},
    {ControlKind::Text, 0, kGuardNote.c_str(), 19, 155, 258, 18},
    {ControlKind::Button, CPageCtrl::kPassword, "PW...", 286, 157, 57, 14},
};

} // namespace

CPageCtrl::CPageCtrl(const AuthoringServices& services, QWidget* parent)
    : SettingsPage(kDialogId, QStringLiteral("Show Controls"), true, services, parent) {
    // The table holds a pointer into the text of kGuardNote, so the note has to stay defined above
    // the table and must not be changed later.
    BuildControls(kControls);
    // Carried for the player, which offers its menu whatever the value.
    Control(kContextMenu)->setVisible(false);
    // Load and Read still use this hidden box to carry the stored value, so its entry has to stay
    // in the table.
    Control(kContextMenu)->setEnabled(false);
    Control(kPassword)->setToolTip(QStringLiteral("Show password for protected pictures"));
    connect(Get<QAbstractButton>(kTimer), &QAbstractButton::clicked, this,
            [this] { UpdateSecondsField(); });
    connect(Get<QAbstractButton>(kPassword), &QAbstractButton::clicked, this,
            [this] { EditPassword(); });
}

void CPageCtrl::Load(const ShowSettingsForm& form) {
    SetChecked(kTimer, form.timerOn);
    // The number is filled in even when the timer is off, so switching the timer on brings back
    // the stored time.
    SetNumber(kSeconds, form.seconds);
    SetText(kTitle, form.values.title);
    SetChecked(kRepeat, form.values.wrap != 0);
    SetChecked(kAutoExit, form.values.autoExit != 0);
    SetChecked(kAutoClose, form.values.autoClose != 0);
    SetChecked(kContextMenu, form.values.contextMenu != 0);
    SetChecked(kShowErrors, form.values.showError != 0);
    SetChecked(kShowPath, form.values.showPath != 0);
    SetChecked(kPrintGuard, form.values.opt1 != 0);
    // The page works on its own copy; a password edited here reaches the form only through Read.
    password_ = form.values.opt2;
    // Setting a check box from code does not emit clicked, so the seconds field has to be brought
    // into line here.
    UpdateSecondsField();
}

bool CPageCtrl::Read(ShowSettingsForm& form) {
    form.timerOn = IsChecked(kTimer);
    // A refused number ends the read at once: timerOn is already stored by then, while the title,
    // the check boxes and the password are not.
    if (!ReadNumber(kSeconds, kSecondsRange, form.seconds))
        return false;
    form.values.title = Text(kTitle);
    ReadCheck(kRepeat, form.values.wrap);
    ReadCheck(kAutoExit, form.values.autoExit);
    ReadCheck(kAutoClose, form.values.autoClose);
    ReadCheck(kContextMenu, form.values.contextMenu);
    ReadCheck(kShowErrors, form.values.showError);
    ReadCheck(kShowPath, form.values.showPath);
    ReadCheck(kPrintGuard, form.values.opt1);
    form.values.opt2 = password_;
    return true;
}

void CPageCtrl::UpdateSecondsField() {
    // Only the field is switched; its number stays, so turning the timer off and on again loses
    // nothing.
    Enable({kSeconds}, IsChecked(kTimer));
}

void CPageCtrl::EditPassword() {
    if (!services().dialogs)
        return;
    // No value means the dialog was left without a change. Any value replaces the password, even
    // an empty one, which is how it can be removed.
    if (const auto password = services().dialogs->EditPassword(this, password_))
        password_ = *password;
}

} // namespace authoring
