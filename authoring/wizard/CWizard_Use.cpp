/*
 * Asks which medium the show is made for and, if a show is open, whether to begin from it or from
 * a new one. The constructor preselects the target held in the wizard state, and Store writes the
 * target back. The second choice is not stored in the state; it is read through FromOpenShow.
 */
#include "authoring/wizard/WizardPages.h"

#include "kit/QtText.h"
#include "kit/core/ShowPath.h"

#include <QButtonGroup>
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
    // Radio buttons with the same parent exclude each other by default. Separate groups keep the
    // two questions apart; without them, checking openShow_ below would clear the target just
    // chosen.
    auto* targets = new QButtonGroup(this);
    for (QRadioButton* radio : {pc_, cd_, web_})
        targets->addButton(radio);

    // With a show open the wizard works on a copy of it; the user sees so
    // before a page shows its values.
    if (state_.openShowFile.empty())
        return;
    const QString name = kit::FromShowText(kit::FileNameOf(state_.openShowFile));
    openShow_ =
        AddRadio(kOpenShow, QStringLiteral("Make a medium of the open show \"%1\"").arg(name),
                 Du(86, 114, 206, 10));
    openShow_->setToolTip(QStringLiteral("Its title, copyright, music, info texts and pictures "
                                         "stay as they are; the pages show its values."));
    newShow_ = AddRadio(kNewShow, QStringLiteral("Start a new show"), Du(86, 130, 206, 10));
    newShow_->setToolTip(QStringLiteral("Every page starts from the defaults."));
    auto* start = new QButtonGroup(this);
    start->addButton(openShow_);
    start->addButton(newShow_);
    openShow_->setChecked(true);
}

// With no show open the constructor returns early and openShow_ stays null, so the pointer is
// tested first.
bool CWizard_Use::FromOpenShow() const {
    return openShow_ && openShow_->isChecked();
}

bool CWizard_Use::Store() {
    state_.target = cd_->isChecked()    ? WizardTarget::Cd
                    : web_->isChecked() ? WizardTarget::Web
                                        : WizardTarget::Pc;
    return true;
}

} // namespace authoring
