/*
 * Asks whether the show gets an autorun file and, while the box is on, looks in the project folder
 * for autorun files that would be replaced. The check runs on a click, and again when the page is
 * opened with another project folder than the one last answered for. A No clears the box, and
 * Store copies the box into the state.
 */
#include "authoring/wizard/WizardPages.h"

#include "authoring/core/CdProject.h"
#include "authoring/core/WizardStrings.h"
#include "kit/core/ShowPath.h"

#include <QCheckBox>

#include <utility>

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
    // clicked comes from the user only, not from setChecked, so clearing the box in code asks
    // nothing again.
    connect(autorun_, &QCheckBox::clicked, this, &CWizard_Autoplay::Clicked);
}

void CWizard_Autoplay::Clicked() {
    if (autorun_->isChecked())
        MayReplaceAutorunFiles();
}

void CWizard_Autoplay::OnSetActive() {
    // An answer was for the folder it was given for: another project folder
    // may hold autorun files of its own.
    if (autorun_->isChecked() && answeredFor_ != state_.projectFolder)
        MayReplaceAutorunFiles();
}

bool CWizard_Autoplay::MayReplaceAutorunFiles() {
    // Noted before the questions, so a Yes is not asked for again when the user returns with the
    // same folder.
    answeredFor_ = state_.projectFolder;
    // Names are tested in any letter case: AUTORUN.INF is the same file on a medium.
    const std::string shQuestion = "IMPORTANT!\n\nA file with the name \"autorun.sh\" already "
                                   "exists in the specified folder!\nOverwrite existing?";
    const std::pair<const char*, std::string> files[] = {
        {kAutorunInfName, Text(wizard_string::kAutorunExists)},
        {kAutorunShName, shQuestion},
    };
    // A missing file raises no question. The first No ends the loop: with both files present, a No
    // to the first means the second is not asked about.
    for (const auto& [name, question] : files) {
        if (kit::PathExists(AutorunFileIn(state_.projectFolder, name)) &&
            !Messages().AskYesNo(question, kit::MessageIcon::Warning)) {
            autorun_->setChecked(false);
            return false;
        }
    }
    return true;
}

bool CWizard_Autoplay::Store() {
    state_.autorun = autorun_->isChecked();
    return true;
}

} // namespace authoring
