/*
 * Lets the user say where a show's pictures come from: a folder, with or without its subfolders,
 * or an image list file. The constructor builds both groups of controls and fills them from the
 * shared wizard state, except for the folder edit, which waits until the page first becomes
 * current. The Browse and Create buttons put their results into the edits. The state takes the
 * choice in Store, which then lets the wizard go on only if the path exists.
 */
#include "authoring/wizard/WizardPages.h"

#include "authoring/core/WizardStrings.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace authoring {

CWizard_Src::CWizard_Src(WizardContext& context, QWidget* parent)
    : WizardSheetPage(context, 153, "Image source", "Define source of image files.", parent) {
    // The two radio buttons need no QButtonGroup: they share this page as parent, so Qt makes them
    // exclude each other. A further radio button on the page would join that same choice.
    useFolder_ = AddRadio(kUseFolder, "Use all images in a &folder", Du(76, 26, 200, 10));
    folder_ = AddEdit(kFolder, Du(88, 40, 158, 13), nullptr);
    folder_->setAccessibleName("Image folder");
    QPushButton* browseFolder = AddButton(kBrowseFolder, "Browse...", Du(250, 39, 46, 14));
    browseFolder->setAccessibleName("Browse for the image folder");
    subfolders_ = AddCheck(kSubfolders, "Include &Subfolders", Du(88, 57, 150, 10));

    useList_ = AddRadio(kUseList, "Use images in an image &list ", Du(76, 78, 200, 10));
    list_ = AddEdit(kList, Du(88, 92, 158, 13), nullptr);
    list_->setAccessibleName("Image list");
    QPushButton* browseList = AddButton(kBrowseList, "Browse...", Du(250, 91, 46, 14));
    browseList->setAccessibleName("Browse for the image list");
    QPushButton* create = AddButton(kCreateList, "Create List...", Du(88, 112, 66, 14));
    AddText("Creates a list of image files from the defined folder", Du(160, 112, 136, 18));
    QPushButton* edit = AddButton(kEditList, "Edit List...", Du(88, 134, 66, 14));
    AddText("Delete, add or sort entries on list", Du(160, 134, 136, 18));

    (state_.sourceType == WizardSource::List ? useList_ : useFolder_)->setChecked(true);
    subfolders_->setChecked(state_.subfolders);
    list_->setText(kit::FromNativePath(state_.listPath));
    // setChecked does not emit clicked, so the groups must be set by hand once the radio button is
    // chosen; the connections below react only to the user.
    EnableGroups();
    connect(useFolder_, &QRadioButton::clicked, this, &CWizard_Src::EnableGroups);
    connect(useList_, &QRadioButton::clicked, this, &CWizard_Src::EnableGroups);
    connect(browseFolder, &QPushButton::clicked, this, &CWizard_Src::BrowseFolder);
    connect(browseList, &QPushButton::clicked, this, &CWizard_Src::BrowseList);
    connect(create, &QPushButton::clicked, this, &CWizard_Src::CreateList);
    connect(edit, &QPushButton::clicked, this, &CWizard_Src::EditList);
}

void CWizard_Src::OnSetActive() {
    // The project folder is only known once the earlier pages were passed.
    if (opened_)
        return;
    // From the second visit on the edit is left alone, so a folder the user typed survives going
    // back and forth, even if the project folder was changed in between.
    opened_ = true;
    // An open show's folder is its own; a new show's is the project folder.
    folder_->setText(
        kit::FromNativePath(state_.folderPath.empty() ? state_.projectFolder : state_.folderPath));
}

// Works by control number: with the list chosen, 1018, 1036 and 1074 are disabled while 1019,
// 1001, 1030 and 1031 are enabled. The result of Control is used untested, so each number listed
// here must belong to a control made in the constructor.
void CWizard_Src::EnableGroups() {
    const bool list = useList_->isChecked();
    for (int id : {kFolder, kBrowseFolder, kSubfolders})
        Control(id)->setEnabled(!list);
    for (int id : {kList, kBrowseList, kCreateList, kEditList})
        Control(id)->setEnabled(list);
}

void CWizard_Src::BrowseFolder() {
    const auto chosen = context_.services.dialogs->ChooseFolder(
        this, kit::ToNativePathBytes(folder_->text()), Text(wizard_string::kSelectProjectFolder),
        Text(wizard_string::kProjectFolderPrompt));
    if (chosen)
        folder_->setText(kit::FromNativePath(*chosen));
}

void CWizard_Src::BrowseList() {
    // An empty string counts as no choice and leaves the list edit as it was.
    const std::string chosen = context_.services.dialogs->ChooseOpenFile(
        this, "Image List (*.txt)|*.txt||", state_.projectFolder);
    if (!chosen.empty())
        list_->setText(kit::FromNativePath(chosen));
}

// Reads the folder edit although that edit is disabled while this button can be pressed, so the
// list is built from whatever folder was last entered there. Without a result the list edit keeps
// its text.
void CWizard_Src::CreateList() {
    if (!context_.services.buildImageList)
        return;
    if (const auto saved =
            context_.services.buildImageList(this, kit::ToNativePathBytes(folder_->text())))
        list_->setText(kit::FromNativePath(*saved));
}

void CWizard_Src::EditList() {
    const std::string path = kit::ToNativePathBytes(list_->text());
    if (path.empty() || !context_.services.editImageList)
        return;
    // Montarra's own sheet: the list keeps a check line that fits.
    context_.services.editImageList(this, path, kit::FolderOf(path), context_.record.opt2);
}

// The state takes the new values before the checks run, so a false return keeps the page but does
// not bring the earlier values back.
bool CWizard_Src::Store() {
    state_.sourceType = useList_->isChecked() ? WizardSource::List : WizardSource::Folder;
    state_.subfolders = subfolders_->isChecked();
    const std::string path =
        kit::ToNativePathBytes((state_.sourceType == WizardSource::List ? list_ : folder_)->text());
    state_.Source() = path;
    if (path.empty()) {
        Messages().ShowOk(Text(wizard_string::kNoImageSource), kit::MessageIcon::Warning);
        return false;
    }
    // The path must be of the chosen kind: an existing folder entered as the image list is refused
    // just like a path that does not exist.
    const bool exists =
        state_.sourceType == WizardSource::List ? kit::IsRegularFile(path) : kit::IsDirectory(path);
    if (!exists) {
        Messages().ShowOk(Text(wizard_string::kInvalidImageSource), kit::MessageIcon::Warning);
        return false;
    }
    return true;
}

} // namespace authoring
