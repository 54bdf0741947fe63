/*
 * Takes the project folder by typing or browsing and lets the wizard go on only when
 * CheckProjectFolder accepts it. The field is refilled from the state each time the page opens, so
 * it shows the last stored folder. The state holds native path bytes and the field holds text, so
 * a path is converted on every way in or out.
 */
#include "authoring/wizard/WizardPages.h"

#include "authoring/core/ProjectFolderCheck.h"
#include "authoring/core/WizardStrings.h"
#include "kit/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace authoring {

CWizard_Projekt::CWizard_Projekt(WizardContext& context, QWidget* parent)
    : WizardSheetPage(context, 204, "Project Folder", "Create or select a project folder.",
                      parent) {
    AddParagraphs({
        {"You are free to create as many subfolders for your image and sound files as you want "
         "inside the project folder.",
         24, 18},
        {"All image and sound files have to be copied into the project folder or into one of its "
         "sub-folders.",
         46, 18},
        {"The project folder represents the data buffer for the CD recording process, that is, it "
         "represents the future root directory of the CD.",
         68, 26},
        {"Please note: The maximum permitted file-name length on CD systems is 64 characters (path "
         "and file name).",
         98, 18},
    });
    QLabel* label = AddText("&Project Folder:", Du(76, 128, 120, 8));
    folder_ = AddEdit(kFolder, Du(76, 139, 168, 13), label, kMaxFolder);
    QPushButton* browse = AddButton(kBrowse, "&Browse...", Du(248, 138, 48, 14));
    connect(browse, &QPushButton::clicked, this, &CWizard_Projekt::Browse);
}

void CWizard_Projekt::OnSetActive() {
    folder_->setText(kit::FromNativePath(state_.projectFolder));
}

void CWizard_Projekt::Browse() {
    // The dialog starts from the text in the field. A choice changes only the field; it is checked
    // later, in Store.
    const auto chosen = context_.services.dialogs->ChooseFolder(
        this, kit::ToNativePathBytes(folder_->text()), Text(wizard_string::kSelectProjectFolder),
        Text(wizard_string::kProjectFolderPrompt));
    if (chosen)
        folder_->setText(kit::FromNativePath(*chosen));
}

bool CWizard_Projekt::Store() {
    const ProjectFolderResult result = CheckProjectFolder(kit::ToNativePathBytes(folder_->text()));
    // The result carries the whole reaction: the message, an optional detail set off by a blank
    // line, and whether the field is emptied or the entry is left for correction.
    if (!result.accepted) {
        std::string text = Text(result.messageId);
        if (!result.detail.empty())
            text += "\n\n" + result.detail;
        Messages().ShowOk(text, kit::MessageIcon::Error);
        if (result.clearField)
            folder_->clear();
        folder_->setFocus();
        return false;
    }
    // The folder returned by the check is stored, not the typed text, and the field is updated so
    // that both agree.
    state_.projectFolder = result.folder;
    folder_->setText(kit::FromNativePath(result.folder));
    return true;
}

} // namespace authoring
