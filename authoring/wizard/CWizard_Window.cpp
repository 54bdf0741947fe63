/*
 * Offers three screen percentages or a window size of the user's own, and keeps the two number
 * edits enabled only for the latter. The constructor loads choice, width and height from the
 * wizard state; Store checks both numbers and writes all three back.
 */
#include "authoring/wizard/WizardPages.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace authoring {

CWizard_Window::CWizard_Window(WizardContext& context, QWidget* parent)
    : WizardSheetPage(context, 151, "Window Size", "Define the size of Glimmora's window", parent) {
    const int ids[4] = {kFull100, kFull90, kFull80, kOwnSize};
    const char* texts[4] = {"100% Full Screen", "90% Full Screen", "80% Full Screen",
                            "Use the specified size:"};
    // The index doubles as the SizeChoice value: the constructor casts sizeChoice to an index and
    // Store casts the index back, so the order of these texts must follow that enum. Index 3 is
    // the own size, the one choice that enables the edits.
    for (int i = 0; i < 4; ++i) {
        choices_[i] = AddRadio(ids[i], texts[i], Du(86, 28 + 14 * i, 200, 10));
        connect(choices_[i], &QRadioButton::clicked, this, [this, i] { EnableSize(i == 3); });
    }
    choices_[static_cast<int>(state_.sizeChoice)]->setChecked(true);

    // The bounds shown are the ones the page accepts.
    QLabel* widthLabel = AddText("Window &Width", Du(98, 90, 56, 8));
    width_ = AddNumberEdit(kWidth, Du(156, 88, 36, 13), widthLabel);
    AddText(QString("(%1..%2 Pixel)").arg(WizardLimits::kMinWidth).arg(WizardLimits::kMaxWidth),
            Du(198, 90, 90, 8));
    QLabel* heightLabel = AddText("Window &Height", Du(98, 108, 56, 8));
    height_ = AddNumberEdit(kHeight, Du(156, 106, 36, 13), heightLabel);
    AddText(QString("(%1..%2 Pixel)").arg(WizardLimits::kMinHeight).arg(WizardLimits::kMaxHeight),
            Du(198, 108, 90, 8));
    width_->setText(QString::number(state_.width));
    height_->setText(QString::number(state_.height));
    EnableSize(state_.sizeChoice == SizeChoice::OwnSize);
}

void CWizard_Window::EnableSize(bool on) {
    width_->setEnabled(on);
    height_->setEnabled(on);
}

// Both numbers must be in range even when a percentage is chosen and the edits are disabled. They
// are read into locals first, so a refused height does not leave a new width in the state.
bool CWizard_Window::Store() {
    int width = 0;
    int height = 0;
    if (!ReadNumber(width_, WizardLimits::kMinWidth, WizardLimits::kMaxWidth, width) ||
        !ReadNumber(height_, WizardLimits::kMinHeight, WizardLimits::kMaxHeight, height))
        return false;
    state_.width = width;
    state_.height = height;
    for (int i = 0; i < 4; ++i) {
        if (choices_[i]->isChecked())
            state_.sizeChoice = static_cast<SizeChoice>(i);
    }
    return true;
}

} // namespace authoring
