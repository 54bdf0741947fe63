/*
 * Lays the form out by hand, fills it from the values it was given and takes the input back only
 * when it passes validation. The constructor lets TimerSettingsForm::Open turn the values into
 * control states, and accept() gathers those states into a new form whose Accept writes to
 * values_. The caller therefore reads Values() after the dialog has closed with OK. Control
 * numbers are attached as properties, which is how Control() finds a widget.
 */
#include "player/TimerSettingsDialog.h"

#include "kit/DialogUnits.h"

#include <QCheckBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace player {

TimerSettingsDialog::TimerSettingsDialog(const TimerSettingsValues& values, QWidget* parent)
    : QDialog(parent), values_(values) {
    setWindowTitle("Picture advance control");
    setFont(kit::DialogFont());
    // The units are computed from the dialog's font, so setFont has to come first; all sizes and
    // positions below depend on it.
    const kit::DialogUnits du(font());
    setFixedSize(du.ToPixels(QSize(292, 145)));

    byHand_ = new QRadioButton("Advance by hand", this);
    byHand_->setGeometry(du.ToPixels(14, 12, 180, 10));
    useTimer_ = new QRadioButton("Use timer to advance images", this);
    useTimer_->setGeometry(du.ToPixels(14, 28, 180, 10));
    seconds_ = new QLineEdit(this);
    seconds_->setGeometry(du.ToPixels(28, 44, 32, 13));
    // A number-only edit: digits, as the edit style allows.
    seconds_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), seconds_));
    auto* secondsLabel = new QLabel("Time in seconds for each image", this);
    secondsLabel->setGeometry(du.ToPixels(66, 46, 130, 9));
    auto* rangeLabel = new QLabel("(1..60)", this);
    rangeLabel->setGeometry(du.ToPixels(198, 46, 40, 9));
    pauseWithInfo_ = new QCheckBox("Pause timer when Info window is open.", this);
    pauseWithInfo_->setGeometry(du.ToPixels(14, 68, 260, 10));
    endlessLoop_ = new QCheckBox(
        "Play in an endless loop (timer control: replays show after the last image)", this);
    endlessLoop_->setGeometry(du.ToPixels(14, 84, 270, 10));
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(du.ToPixels(86, 118, 50, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setGeometry(du.ToPixels(156, 118, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const TimerSettingsForm form = TimerSettingsForm::Open(values);
    (form.useTimer ? useTimer_ : byHand_)->setChecked(true);
    seconds_->setText(QString::fromStdString(form.secondsText));
    seconds_->setEnabled(form.secondsEnabled);
    pauseWithInfo_->setChecked(form.pauseWithInfo);
    endlessLoop_->setChecked(form.endlessLoop);
    // clicked is not emitted by setChecked, so the initial state of the edit had to be set
    // separately above.
    connect(byHand_, &QRadioButton::clicked, this, [this] { seconds_->setEnabled(false); });
    connect(useTimer_, &QRadioButton::clicked, this, [this] { seconds_->setEnabled(true); });

    byHand_->setProperty("controlId", kByHand);
    useTimer_->setProperty("controlId", kUseTimer);
    seconds_->setProperty("controlId", kSeconds);
    pauseWithInfo_->setProperty("controlId", kPauseWithInfo);
    endlessLoop_->setProperty("controlId", kEndlessLoop);
    ok->setProperty("controlId", 1);
    cancel->setProperty("controlId", 2);
}

// Searches all descendants. A widget without the property reads as 0, so `id` must be non-zero to
// name one control.
QWidget* TimerSettingsDialog::Control(int id) const {
    for (QWidget* child : findChildren<QWidget*>()) {
        if (child->property("controlId").toInt() == id)
            return child;
    }
    return nullptr;
}

// The OK button is connected to QDialog::accept, which is virtual, so its click arrives here.
void TimerSettingsDialog::accept() {
    TimerSettingsForm form;
    form.useTimer = useTimer_->isChecked();
    form.secondsText = seconds_->text().toStdString();
    form.pauseWithInfo = pauseWithInfo_->isChecked();
    form.endlessLoop = endlessLoop_->isChecked();
    // The validator only keeps out non-digits: an empty text or 75 still gets this far, so the
    // form has to judge the number.
    if (!form.Accept(values_)) {
        QMessageBox::warning(this, windowTitle(), "Please enter an integer between 1 and 60.");
        seconds_->setFocus();
        seconds_->selectAll();
        // Leaving without the base call keeps the dialog open, with the rejected text selected for
        // overtyping.
        return;
    }
    QDialog::accept();
}

} // namespace player
