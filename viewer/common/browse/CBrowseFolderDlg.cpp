/*
 * Runs a folder chooser whose path field mirrors the selection in a folder tree. exec() loads the
 * controls from the public fields, so callers set those first; the tree then reports selection
 * changes under a command id that leads to OnSelectionCommand(). That method copies the tree's
 * selection into folder, the path field and the state of the create button, and both OK and folder
 * creation call it before they use folder. In the authoring program a new folder is made on disk,
 * the tree is rebuilt and the selection moves to it.
 */
#include "viewer/common/browse/CBrowseFolderDlg.h"

#include "kit/DialogUnits.h"
#include "kit/QtText.h"
#include "kit/core/Messages.h"
#include "kit/core/ShowPath.h"
#include "viewer/common/browse/CCreateFolderDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>

namespace common {

CBrowseFolderDlg::CBrowseFolderDlg(kit::Program program, kit::Messages& messages, QWidget* parent)
    : QDialog(parent), program_(program), messages_(messages) {
    const bool authoring = program == kit::Program::Montarra;
    setWindowTitle(QStringLiteral("Browse Folder"));
    setFont(kit::DialogFont());
    // Built from the dialog's own font, so setFont() has to come before it; every size and
    // position below goes through these units.
    const kit::DialogUnits du(font());
    setFixedSize(du.ToPixels(QSize(352, 269)));

    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setObjectName(QStringLiteral("1004"));
    label_->setGeometry(du.ToPixels(8, 0, 336, 8));
    pathEdit_ = new QLineEdit(this);
    pathEdit_->setObjectName(QStringLiteral("1018"));
    pathEdit_->setReadOnly(true);
    pathEdit_->setGeometry(du.ToPixels(8, 8, 336, 14));
    tree_ = new CFolderTree(this);
    tree_->setObjectName(QStringLiteral("1001"));
    tree_->setGeometry(du.ToPixels(8, 24, 336, 224));
    createButton_ = new QPushButton(authoring ? QStringLiteral("Create Folder...")
                                              : QStringLiteral("Ordner erstellen..."),
                                    this);
    createButton_->setObjectName(QStringLiteral("1003"));
    createButton_->setGeometry(du.ToPixels(12, 252, 92, 14));
    createButton_->setVisible(authoring);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(du.ToPixels(232, 252, 50, 14));
    auto* cancel =
        new QPushButton(authoring ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(du.ToPixels(292, 252, 50, 14));

    // The tree also emits this signal with id 0 while no command id is set; such reports are
    // dropped here.
    connect(tree_, &CFolderTree::selectionReported, this, [this](int id) {
        if (id == kSelectionCommand)
            OnSelectionCommand();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (OnOk())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (authoring)
        connect(createButton_, &QPushButton::clicked, this, &CBrowseFolderDlg::OnCreateFolder);

    // An empty optional means the user cancelled, and OnCreateFolder() then leaves disk and tree
    // alone.
    folderNameSource_ = [this]() -> std::optional<std::string> {
        CCreateFolderDlg ask(this);
        if (ask.exec() != QDialog::Accepted)
            return std::nullopt;
        return ask.folderName();
    };
}

void CBrowseFolderDlg::SetFolderNameSource(std::function<std::optional<std::string>()> source) {
    folderNameSource_ = std::move(source);
}

void CBrowseFolderDlg::InitDialog() {
    label_->setText(kit::FromShowText(labelText));
    pathEdit_->setText(kit::FromNativePath(folder));
    if (!caption.empty())
        setWindowTitle(kit::FromShowText(caption));
    // The tree filled itself when it was constructed, so it is cleared first; otherwise a second
    // pair of root items would appear. The command id must be set before SelectPath(), because the
    // report from that selection is what updates the path field and the button.
    tree_->Fill(true);
    tree_->SetCommandId(kSelectionCommand);
    if (!folder.empty())
        tree_->SelectPath(folder);
    else
        createButton_->setEnabled(false);
}

int CBrowseFolderDlg::exec() {
    InitDialog();
    return QDialog::exec();
}

void CBrowseFolderDlg::OnSelectionCommand() {
    folder = tree_->GetSelectedFolder();
    pathEdit_->setText(kit::FromNativePath(folder));
    // The root "/" is a folder one may create in, unlike an empty selection.
    createButton_->setEnabled(!folder.empty());
}

// Reads the tree once more, so the result is what is selected now and not the initial folder. The
// limit counts QString characters, not file-system bytes: 240 pass, 241 bring the warning and keep
// the dialog open.
bool CBrowseFolderDlg::OnOk() {
    OnSelectionCommand();
    const QString text = pathEdit_->text();
    if (text.size() > kMaxFolder) {
        messages_.ShowOk(kit::Printf("Please enter no more than %d characters.", kMaxFolder),
                         kit::MessageIcon::Warning);
        return false;
    }
    folder = kit::ToNativePathBytes(text);
    return true;
}

void CBrowseFolderDlg::OnCreateFolder() {
    OnSelectionCommand();
    const std::optional<std::string> name = folderNameSource_();
    if (!name)
        return;
    // The separator is added only where it is lacking: "/" and "new" give "/new", "/home/ann" and
    // "new" give "/home/ann/new".
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += *name;
    // A folder that cannot be made is not reported: the tree shows what exists.
    ::mkdir(path.c_str(), 0777);
    // Kept because selecting in the rebuilt tree overwrites folder. If the new path cannot be
    // selected, the selection goes back to where it was.
    const std::string previous = folder;
    tree_->Fill(true);
    if (!tree_->SelectPath(path))
        tree_->SelectPath(previous);
    // The rebuild drops the old selection without a signal, so if neither path was found this call
    // is what brings folder, field and button into line with the tree.
    OnSelectionCommand();
}

} // namespace common
