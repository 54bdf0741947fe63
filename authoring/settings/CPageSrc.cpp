/*
 * Lets the user choose what a show displays, a single picture, a folder or an image list, and
 * keeps radio buttons and path fields in step with the form's type number. Load fills the field of
 * the current type, checks its button and enables its controls; later clicks on a radio button go
 * through CheckedType and EnableForType. Load also stores the show folder and password that the
 * button actions use afterwards. Those actions write their result only into the page's fields, and
 * the form sees it when Read runs.
 */
#include "authoring/settings/CPageSrc.h"

#include "authoring/core/OutsideListEdit.h"
#include "kit/core/ShowPath.h"
#include "show/ShowConstants.h"
#include "viewer/common/shell/CShellLauncher.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace authoring {
namespace {

using kit::ControlKind;

// Dialog 156 in dialog units.
constexpr kit::ControlItem kControls[] = {
    {ControlKind::Radio, CPageSrc::kSinglePicture, "Show single image", 7, 8, 336, 10, 0, true},
    {ControlKind::Text, 0, "File:", 19, 25, 30, 8, CPageSrc::kPictureField},
    {ControlKind::Edit, CPageSrc::kPictureField, "", 50, 22, 228, 13},
    {ControlKind::Button, CPageSrc::kPictureBrowse, "Browse...", 284, 21, 59, 14},
    {ControlKind::Radio, CPageSrc::kFolder, "Show all images in a folder", 7, 46, 336, 10},
    {ControlKind::Text, 0, "Folder:", 19, 63, 30, 8, CPageSrc::kFolderField},
    {ControlKind::Edit, CPageSrc::kFolderField, "", 50, 60, 228, 13},
    {ControlKind::Button, CPageSrc::kFolderBrowse, "Browse...", 284, 59, 59, 14},
    {ControlKind::Check, CPageSrc::kSubfolders, "Include Subfolders", 50, 78, 150, 10},
    {ControlKind::Radio, CPageSrc::kList,
     "Show images in an image list (offers the option of specifying the sequence)", 7, 100, 336,
     10},
    {ControlKind::Text, 0, "List:", 19, 117, 30, 8, CPageSrc::kListField},
    {ControlKind::Edit, CPageSrc::kListField, "", 50, 114, 228, 13},
    {ControlKind::Button, CPageSrc::kListBrowse, "Browse...", 284, 113, 59, 14},
    {ControlKind::Button, CPageSrc::kCreateList, "Create List...", 50, 134, 70, 14},
    {ControlKind::Button, CPageSrc::kEditList, "Edit List...", 126, 134, 70, 14},
    {ControlKind::Button, CPageSrc::kEditListAsText, "In Text Editor...", 202, 134, 76, 14},
    {ControlKind::Text, 0, "The image list can be created using the \"Create List\" button.", 50,
     158, 293, 10},
};

// The type radio buttons by IMAGEINFOTYPE.
constexpr int kTypeButtons[] = {CPageSrc::kSinglePicture, CPageSrc::kFolder, CPageSrc::kList};

// "Select a folder" is the chooser's prompt above its tree.
constexpr const char* kFolderPrompt = "Select a folder";
constexpr const char* kNoFolderMessage = "The chosen place is not a folder on a disk.";

} // namespace

CPageSrc::CPageSrc(const AuthoringServices& services, QWidget* parent)
    : SettingsPage(kDialogId, QStringLiteral("Image Source"), true, services, parent) {
    BuildControls(kControls);
    Control(kPictureBrowse)->setAccessibleDescription(QStringLiteral("Choose the picture"));
    Control(kFolderBrowse)->setAccessibleDescription(QStringLiteral("Choose the folder"));
    Control(kListBrowse)->setAccessibleDescription(QStringLiteral("Choose the image list"));
    // idClicked reports clicks by the user, not a setChecked from code, which is why Load calls
    // EnableForType itself.
    connect(controls().GroupOf(kSinglePicture), &QButtonGroup::idClicked, this,
            [this](int) { EnableForType(CheckedType()); });
    // Ties a button to one of the page's member functions. The inner lambda copies the function
    // pointer, because the connection outlives this constructor's local variables.
    auto onClick = [this](int id, void (CPageSrc::*action)()) {
        connect(Get<QAbstractButton>(id), &QAbstractButton::clicked, this,
                [this, action] { (this->*action)(); });
    };
    onClick(kPictureBrowse, &CPageSrc::BrowsePicture);
    onClick(kFolderBrowse, &CPageSrc::BrowseFolder);
    onClick(kListBrowse, &CPageSrc::BrowseList);
    onClick(kCreateList, &CPageSrc::CreateList);
    onClick(kEditList, &CPageSrc::EditList);
    onClick(kEditListAsText, &CPageSrc::EditListAsText);
    Control(kEditList)->setToolTip(QStringLiteral("Order, info texts and sounds in Montarra"));
    Control(kEditListAsText)
        ->setToolTip(QStringLiteral("Opens the list in the desktop's text editor; Montarra "
                                    "checks it when you are done"));
}

void CPageSrc::Load(const ShowSettingsForm& form) {
    showFolder_ = form.values.showFolder;
    showPassword_ = form.values.opt2;
    const int type = form.values.imageInfoType;
    // Only the field of the current type receives its path and the other two are emptied. Read
    // later takes all three fields as they stand, so paths of the types not in use do not survive
    // a Load followed by a Read.
    SetPath(kPictureField, type == show::kSourcePicture ? form.pictureField : std::string());
    SetPath(kFolderField, type == show::kSourceFolder ? form.folderField : std::string());
    SetPath(kListField, type == show::kSourceList ? form.listField : std::string());
    // The type is used as an index into kTypeButtons, so the range test must come first. A value
    // outside 0 to 2 leaves the radio buttons as they are.
    if (type >= 0 && type < 3)
        SetChecked(kTypeButtons[type], true);
    SetChecked(kSubfolders, form.values.recursiv != 0);
    EnableForType(type);
}

bool CPageSrc::Read(ShowSettingsForm& form) {
    // With no button checked CheckedType gives -1, and the form keeps the type it had.
    if (const int type = CheckedType(); type >= 0)
        form.values.imageInfoType = type;
    form.pictureField = Path(kPictureField);
    form.folderField = Path(kFolderField);
    form.listField = Path(kListField);
    ReadCheck(kSubfolders, form.values.recursiv);
    return true;
}

int CPageSrc::CheckedType() const {
    const int id = controls().GroupOf(kSinglePicture)->checkedId();
    // The position in kTypeButtons is the type: with kFolder checked, the loop stops at index 1
    // and returns 1. QButtonGroup reports -1 when nothing is checked, which matches no entry and
    // falls through to the -1 below. A new type needs its button added to the table and this bound
    // raised, here and in Load.
    for (int type = 0; type < 3; ++type) {
        if (kTypeButtons[type] == id)
            return type;
    }
    return -1;
}

void CPageSrc::EnableForType(int type) {
    Enable({kPictureField, kPictureBrowse}, type == show::kSourcePicture);
    Enable({kFolderField, kFolderBrowse}, type == show::kSourceFolder);
    Enable({kListField, kListBrowse, kCreateList, kEditList, kEditListAsText},
           type == show::kSourceList);
    // The subfolder box is not tied to the folder type: it stays enabled, and Read takes its
    // value, whichever source is chosen.
    Enable({kSubfolders}, true);
}

void CPageSrc::BrowsePicture() {
    if (!services().dialogs)
        return;
    // The folder of the picture already entered takes precedence; the show folder is used when the
    // field yields none.
    const std::string current = kit::FolderOf(Path(kPictureField));
    const std::string path = services().dialogs->ChooseOpenFile(
        this, kPictureFilter, current.empty() ? showFolder_ : current);
    if (!path.empty())
        SetPath(kPictureField, path);
}

void CPageSrc::BrowseFolder() {
    if (!services().dialogs)
        return;
    const auto chosen =
        services().dialogs->ChooseFolder(window(), Path(kFolderField), {}, kFolderPrompt);
    // No value and an empty value differ: the first means nothing was chosen and ends quietly, the
    // second is a choice without a usable path and gets the error message below.
    if (!chosen)
        return;
    // A copy is taken because separators are cut from its end: "/pics//" becomes "/pics", while
    // "/" stops the loop at a size of 1.
    std::string folder = *chosen;
    if (folder.empty()) {
        messages().ShowOk(kNoFolderMessage, kit::MessageIcon::Error);
        return;
    }
    // The root keeps its one separator; every other folder loses a trailing one.
    while (folder.size() > 1 && kit::IsSeparator(folder.back()))
        folder.pop_back();
    SetPath(kFolderField, folder);
}

void CPageSrc::BrowseList() {
    if (!services().dialogs)
        return;
    // Unlike the picture chooser, this one starts in the show folder whatever the field holds.
    const std::string path = services().dialogs->ChooseOpenFile(this, kListFilter, showFolder_);
    if (!path.empty())
        SetPath(kListField, path);
}

void CPageSrc::CreateList() {
    if (!services().buildImageList)
        return;
    // When the builder returns no path, the field keeps its earlier list.
    if (const auto saved = services().buildImageList(this, showFolder_))
        SetPath(kListField, *saved);
}

void CPageSrc::EditList() {
    const std::string list = Path(kListField);
    if (list.empty() || !services().editImageList)
        return;
    // The path comes from the field, not from the form, so a list just typed or created can be
    // edited before the page is read.
    services().editImageList(window(), list, showFolder_, showPassword_);
}

void CPageSrc::EditListAsText() {
    const std::string list = Path(kListField);
    // The launcher takes the message service by reference and the steps after it report through
    // messages, so nothing is started without it.
    if (list.empty() || !services().messages)
        return;
    common::CShellLauncher launcher(*services().messages, services().shell);
    // Only a result of -1 leads on to the prompt and the check of the list; any other value ends
    // the action here.
    if (launcher.Open(list, std::string(), false) != -1)
        return;
    // The desktop does not say when its editor is closed: the user does.
    messages().ShowOk("The list is open in the text editor. Save it there and close the editor, "
                      "then click OK: Montarra checks the list.",
                      kit::MessageIcon::Information);
    std::string error;
    // This must wait until the prompt above has returned, since the user's OK is the only sign
    // that the file is finished. Of the possible outcomes this page reports only Failed, with the
    // text the call left in error.
    if (OfferToAcceptOutsideEdit(list, showFolder_, showPassword_, messages(), &error) ==
        OutsideListEdit::Failed)
        messages().ShowOk("The list could not be written: " + error, kit::MessageIcon::Error);
}

} // namespace authoring
