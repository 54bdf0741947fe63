/*
 * Sets the timer, the seconds for each image, the repeat and the exit at the end; the controls are
 * filled from the state when the page is built and written back by Store.
 */
#include "authoring/wizard/WizardPages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace authoring {

CWizard_Ctrl::CWizard_Ctrl(WizardContext& context, QWidget* parent)
    : WizardSheetPage(context, 152, "Picture sequencing", "Define picture sequencing", parent) {
    timer_ = AddCheck(kTimer, "&Use timer to advance images", Du(86, 30, 210, 10));
    QLabel* label = AddText("Time in &seconds for each image:", Du(98, 48, 110, 8));
    seconds_ = AddNumberEdit(kSeconds, Du(210, 46, 28, 13), label);
    // The range shown comes from the same constants that Store checks against.
    AddText(QString("(%1..%2)").arg(WizardLimits::kMinSeconds).arg(WizardLimits::kMaxSeconds),
            Du(242, 48, 40, 8));
    // A check box does not wrap its text, so the line is broken by hand.
    const QString repeat = "Repeat show after last image has been displayed (loop playback)";
    repeat_ = AddCheck(kRepeat, QString(repeat).replace(" (", "\n("), Du(86, 66, 210, 20));
    repeat_->setAccessibleName(repeat);
    autoExit_ =
        AddCheck(kAutoExit, "&Close and exit Glimmora when show is over", Du(86, 92, 210, 10));

    timer_->setChecked(state_.timerOn);
    seconds_->setText(QString::number(state_.seconds));
    // setChecked does not emit clicked, so the first enabled state has to be set here.
    seconds_->setEnabled(state_.timerOn);
    repeat_->setChecked(state_.repeat);
    autoExit_->setChecked(state_.autoExit);
    connect(timer_, &QCheckBox::clicked, this,
            [this] { seconds_->setEnabled(timer_->isChecked()); });
}

bool CWizard_Ctrl::Store() {
    int seconds = 0;
    // The seconds are checked even when the timer is off, and before anything is assigned, so a
    // refused number leaves the whole state as it was.
    if (!ReadNumber(seconds_, WizardLimits::kMinSeconds, WizardLimits::kMaxSeconds, seconds))
        return false;
    state_.seconds = seconds;
    state_.timerOn = timer_->isChecked();
    state_.repeat = repeat_->isChecked();
    state_.autoExit = autoExit_->isChecked();
    return true;
}

} // namespace authoring
