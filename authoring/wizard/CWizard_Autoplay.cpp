#include "authoring/wizard/WizardPages.h"

#include "authoring/core/WizardStrings.h"
#include "kit/core/ShowPath.h"

#include <QCheckBox>

namespace authoring {

CWizard_Autoplay::CWizard_Autoplay(WizardContext& context, QWidget* parent)
    : WizardSheetPage(context, 205, "Autorun", "Creating an autoplay CD (self-starting CD)",
                      parent) {
    AddParagraphs({
        {"Would you like to create an autorun file in the project folder and link it to the "
         "Glimmora?",
         24, 18},
        {"An autorun file makes it possible to create an autostart CD, provided the autoplay "
         "feature is activated in the operating system.",
         46, 26},
        {"Important: If the CD contains an autoplay menu, do not activate this option. This is "
         "because only one autorun file is permitted on any one CD.",
         76, 26},
    });
    autorun_ = AddCheck(kAutorun, "Create an autoplay file and link it to Glimmora.",
                        Du(76, 116, 216, 10));
    autorun_->setChecked(state_.autorun);
    connect(autorun_, &QCheckBox::clicked, this, &CWizard_Autoplay::Clicked);
}

void CWizard_Autoplay::Clicked() {
    if (!autorun_->isChecked())
        return;
    if (kit::PathExists(ProjectAutorunFile(state_)) &&
        !Messages().AskYesNo(Text(wizard_string::kAutorunExists), kit::MessageIcon::Warning))
        autorun_->setChecked(false);
}

bool CWizard_Autoplay::Store() {
    state_.autorun = autorun_->isChecked();
    return true;
}

} // namespace authoring
