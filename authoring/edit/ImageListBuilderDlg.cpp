/*
 * Lays out the folder-to-list dialog in code and runs its two actions. Browsing only fills the
 * folder field; saving reads that field again, scans the folder, asks for a target file and writes
 * the list, then records success in saved_ and savedPath_. MakeImageListBuilder wraps the modal
 * dialog in a function that gives its caller a path or nothing, and it relies on those two members
 * for the answer.
 */
#include "authoring/edit/ImageListBuilderDlg.h"

#include "authoring/core/ImageListFromFolder.h"
#include "authoring/edit/EditMessages.h"
#include "kit/DialogUnits.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace authoring {
namespace {

constexpr int kInvalidFolderText = 210;

QLabel* AddText(QWidget* parent, const kit::DialogUnits& du, const char* text, QRect dlu) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(du.ToPixels(dlu.x(), dlu.y(), dlu.width(), dlu.height()));
    return label;
}

QPushButton* AddButton(QWidget* parent, const kit::DialogUnits& du, const char* text, int id,
                       QRect dlu) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    // The numeric control id is stored as the object name, so findChild can look a button up by
    // number, for example "1007" for Save and Close.
    button->setObjectName(QString::number(id));
    button->setGeometry(du.ToPixels(dlu.x(), dlu.y(), dlu.width(), dlu.height()));
    return button;
}

} // namespace

ImageListBuilderDlg::ImageListBuilderDlg(const std::string& startFolder, kit::Messages& messages,
                                         AuthoringDialogs& dialogs, QWidget* parent)
    : QDialog(parent), startFolder_(startFolder), messages_(messages), dialogs_(dialogs) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Image List"));
    setFont(kit::DialogFont());
    // The units are built from the dialog's font, so setFont has to come first; in the other order
    // the layout below would be scaled for a font the dialog does not use.
    const kit::DialogUnits du(font());
    setFixedSize(du.ToPixels(QSize(272, 150)));

    QLabel* heading = AddText(this, du, "Create a list of image files.", {8, 7, 256, 9});
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    AddText(this, du,
            "Searches the specified folder for image files and creates an image list accordingly.",
            {8, 20, 256, 17});
    AddText(this, du,
            "Its order, info texts and sounds are edited with \"Edit List...\" in Montarra, "
            "which keeps the list's check line fitting.",
            {8, 39, 256, 17});
    AddText(this, du,
            "Enter the path of the folder from which the list is to be created and then click on "
            "the \"Save and Close\" button.",
            {8, 58, 256, 17});

    QLabel* folderLabel = AddText(this, du, "Folder:", {8, 82, 60, 8});
    folderEdit_ = new QLineEdit(this);
    folderEdit_->setObjectName(QString::number(kFolderEditId));
    folderEdit_->setGeometry(du.ToPixels(8, 92, 186, 14));
    folderLabel->setBuddy(folderEdit_);
    browse_ = AddButton(this, du, "Browse Folder...", kBrowseId, {200, 92, 64, 14});
    subfolders_ = new QCheckBox(QStringLiteral("Include subfolders"), this);
    subfolders_->setObjectName(QString::number(kSubfoldersId));
    subfolders_->setGeometry(du.ToPixels(8, 110, 140, 10));
    saveAndClose_ = AddButton(this, du, "Save and Close", kSaveAndCloseId, {138, 129, 64, 14});
    // As the default button it answers Enter in the folder field, which is given the focus at the
    // end of the constructor.
    saveAndClose_->setDefault(true);
    cancel_ = AddButton(this, du, "Cancel", 2, {208, 129, 56, 14});

    connect(browse_, &QPushButton::clicked, this, &ImageListBuilderDlg::OnBrowseFolder);
    connect(saveAndClose_, &QPushButton::clicked, this, &ImageListBuilderDlg::OnSaveAndClose);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    folderEdit_->setFocus();
}

void ImageListBuilderDlg::OnBrowseFolder() {
    // Once a folder is chosen, browsing again starts there rather than back
    // at the caller's folder.
    const std::string typed = kit::ToNativePathBytes(folderEdit_->text().trimmed());
    const std::string start = kit::IsDirectory(typed) ? typed : startFolder_;
    // When the chooser returns no value, the field keeps what was typed.
    if (const std::optional<std::string> folder = dialogs_.ChooseFolder(this, start, {}, {}))
        folderEdit_->setText(kit::FromNativePath(*folder));
}

void ImageListBuilderDlg::OnSaveAndClose() {
    // Trimming makes a field that holds only blanks count as empty, which the next test rejects.
    const std::string folder = kit::ToNativePathBytes(folderEdit_->text().trimmed());
    if (folder.empty() || !kit::IsDirectory(folder)) {
        // An empty list from a mistyped folder would only surprise later: let
        // the user correct the field instead.
        messages_.ShowOk(kit::StringTable(kit::Program::Montarra).Text(kInvalidFolderText),
                         kit::MessageIcon::Warning);
        folderEdit_->setFocus();
        return;
    }
    // The pictures are collected before the file chooser opens, so the list holds what the folder
    // contained at the click, not at the moment of saving.
    const std::vector<std::string> pictures = ScanFolderPictures(folder, subfolders_->isChecked());
    const std::string chosen =
        dialogs_.ChooseSaveFile(this, kListFilter, kit::JoinPath(folder, kProposedListName), "txt");
    // An empty path means no file was chosen: nothing is written and saved_ stays false.
    if (!chosen.empty()) {
        std::string error;
        if (SaveImageList(pictures, chosen, messages_, &error)) {
            saved_ = true;
            savedPath_ = chosen;
        } else if (!error.empty()) {
            // SaveImageList gets messages_ itself; a false result with an empty error is passed
            // over here without a further message.
            ShowCannotWrite(messages_, chosen);
        }
    }
    // This also runs after a cancelled chooser or a failed write, so an accepted dialog does not
    // prove that a list exists.
    accept();
}

ListBuilder MakeImageListBuilder(kit::Messages& messages, AuthoringDialogs& dialogs) {
    return [&messages, &dialogs](QWidget* parent,
                                 const std::string& startFolder) -> std::optional<std::string> {
        ImageListBuilderDlg dialog(startFolder, messages, dialogs, parent);
        dialog.exec();
        // The result of exec() is of no use here, since accept() also ends runs that saved
        // nothing; saved() tells the cases apart. The path is copied into the returned optional
        // before the dialog on the stack is destroyed.
        if (!dialog.saved())
            return std::nullopt;
        return dialog.savedPath();
    };
}

} // namespace authoring
