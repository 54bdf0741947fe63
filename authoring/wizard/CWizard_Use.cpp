/*
 * Offers PC, CD or web page and stores the answer as the target, which the wizard uses to find the
 * next and previous page and the Save page uses to choose its layout and actions.
 */
#include "authoring/wizard/WizardPages.h"

#include <QRadioButton>

namespace authoring {

CWizard_Use::CWizard_Use(WizardContext& context, QWidget* parent)
    : WizardSheetPage(context, 149, "Target System", "Define Target System (PC / CD)", parent) {
    AddText("For which target system should the picture show be created?", Du(76, 30, 216, 20));
    pc_ = AddRadio(kPc, "Create picture show for this PC", Du(86, 60, 200, 10));
    cd_ = AddRadio(kCd, "Create picture show for a CD", Du(86, 76, 200, 10));
    web_ = AddRadio(kWeb, "Web page", Du(86, 92, 200, 10));
    const WizardTarget t = state_.target;
    (t == WizardTarget::Cd ? cd_ : t == WizardTarget::Web ? web_ : pc_)->setChecked(true);
}

bool CWizard_Use::Store() {
    // PC is the fallback when neither of the others is checked.
    state_.target = cd_->isChecked()    ? WizardTarget::Cd
                    : web_->isChecked() ? WizardTarget::Web
                                        : WizardTarget::Pc;
    return true;
}

} // namespace authoring
