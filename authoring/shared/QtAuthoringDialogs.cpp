/*
 * Asks the user for files, folders, colours and passwords through modal dialogs, and turns each
 * answer into the plain strings and numbers the callers keep. Paths and filters are converted to
 * Qt's form on the way in and paths back to native bytes on the way out. Both save choosers share
 * one helper and differ only in who asks about an existing file; both password requests end in the
 * same dialog.
 */
#include "authoring/shared/QtAuthoringDialogs.h"

#include "kit/QtText.h"
#include "picture/CPasswordDlg.h"
#include "viewer/common/browse/CBrowseFolderDlg.h"

#include <QColorDialog>
#include <QFileDialog>

namespace authoring {

AuthoringDialogs::~AuthoringDialogs() = default;

// The fallback for choosers without an editing dialog: the current password is dropped and a new
// one is asked for. AskPassword is pure virtual, so the call reaches the derived class.
std::optional<std::string> AuthoringDialogs::EditPassword(QWidget* parent, const std::string&) {
    return AskPassword(parent);
}

std::string QtAuthoringDialogs::ChooseOpenFile(QWidget* parent, const std::string& filter,
                                               const std::string& startFolder) {
    const QString path = QFileDialog::getOpenFileName(
        parent, QString(), kit::FromNativePath(startFolder), kit::ToDialogFilter(filter));
    return kit::ToNativePathBytes(path);
}

namespace {

// Returns an empty string when the dialog is cancelled or yields no file. A dialog object is used
// instead of Qt's static save function so that the suffix can be set.
std::string ChooseFileToSave(QWidget* parent, const std::string& filter,
                             const std::string& proposedPath, const std::string& defaultExtension,
                             bool confirmOverwrite) {
    QFileDialog dialog(parent, QString(), kit::FromNativePath(proposedPath),
                       kit::ToDialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's option is the negative one, hence the inversion: true for confirmOverwrite leaves Qt's
    // own question on.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    // Qt appends this only to a typed name that has no suffix.
    dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
    // Puts the proposed name into the dialog; with no proposal the name stays unset.
    if (!proposedPath.empty())
        dialog.selectFile(kit::FromNativePath(proposedPath));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return kit::ToNativePathBytes(dialog.selectedFiles().constFirst());
}

} // namespace

std::string QtAuthoringDialogs::ChooseSaveFile(QWidget* parent, const std::string& filter,
                                               const std::string& proposedPath,
                                               const std::string& defaultExtension) {
    return ChooseFileToSave(parent, filter, proposedPath, defaultExtension, true);
}

std::string QtAuthoringDialogs::ChooseSaveFileToReplace(QWidget* parent, const std::string& filter,
                                                        const std::string& proposedPath,
                                                        const std::string& defaultExtension) {
    return ChooseFileToSave(parent, filter, proposedPath, defaultExtension, false);
}

std::optional<std::string> QtAuthoringDialogs::ChooseFolder(QWidget* parent,
                                                            const std::string& initialFolder,
                                                            const std::string& caption,
                                                            const std::string& labelText) {
    common::CBrowseFolderDlg dialog(kit::Program::Montarra, messages_, parent);
    // The folder member carries the start value in and the choice out, so it is read only after
    // the dialog was accepted.
    dialog.folder = initialFolder;
    dialog.caption = caption;
    dialog.labelText = labelText;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.folder;
}

std::optional<std::uint32_t> QtAuthoringDialogs::ChooseColor(QWidget* parent,
                                                             std::uint32_t initial) {
    // Red sits in the lowest byte: 0x00C86432 gives red 50, green 100 and blue 200. The return
    // below packs them in the same order, and the top byte comes back as 0.
    const QColor start(static_cast<int>(initial & 0xFF), static_cast<int>((initial >> 8) & 0xFF),
                       static_cast<int>((initial >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, parent);
    // Qt reports Cancel as an invalid colour. Without this check it would come back as a real
    // colour, and black is a valid choice too.
    if (!chosen.isValid())
        return std::nullopt;
    return static_cast<std::uint32_t>(chosen.red()) |
           (static_cast<std::uint32_t>(chosen.green()) << 8) |
           (static_cast<std::uint32_t>(chosen.blue()) << 16);
}

std::optional<std::string> QtAuthoringDialogs::AskPassword(QWidget* parent) {
    // Asking anew is editing an empty password.
    return EditPassword(parent, {});
}

std::optional<std::string> QtAuthoringDialogs::EditPassword(QWidget* parent,
                                                            const std::string& current) {
    picture::CPasswordDlg dialog(kit::Program::Montarra, current, {}, parent);
    // Ask works on a copy, so the caller's current password stays as it was whatever the user
    // does.
    std::string password = current;
    if (!dialog.Ask(password))
        return std::nullopt;
    return password;
}

} // namespace authoring
