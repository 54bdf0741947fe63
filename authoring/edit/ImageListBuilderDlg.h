#pragma once
// The image list builder (dialog 133): scans a folder for pictures and saves
// them as an image list that the settings sheet and the wizard then use.

#include "authoring/shared/AuthoringServices.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace authoring {

class ImageListBuilderDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 133;
    static constexpr int kFolderEditId = 1018;
    static constexpr int kBrowseId = 1005;
    static constexpr int kSubfoldersId = 1074;
    static constexpr int kSaveAndCloseId = 1007;
    static constexpr const char* kListFilter = "SlideShow List(*.txt)|*.txt||";

    /// `startFolder`: where "Browse Folder..." opens.
    ImageListBuilderDlg(const std::string& startFolder, kit::Messages& messages,
                        AuthoringDialogs& dialogs, QWidget* parent = nullptr);

    /// True once a list was written; its full path is savedPath().
    bool saved() const { return saved_; }
    const std::string& savedPath() const { return savedPath_; }

    void OnBrowseFolder();
    /// Scans, asks for the file, saves; closes unless the folder is unusable.
    void OnSaveAndClose();

    QLineEdit* folderEdit() const { return folderEdit_; }
    QCheckBox* subfoldersCheck() const { return subfolders_; }
    QPushButton* browseButton() const { return browse_; }
    QPushButton* saveAndCloseButton() const { return saveAndClose_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    std::string startFolder_;
    kit::Messages& messages_;
    AuthoringDialogs& dialogs_;
    QLineEdit* folderEdit_;
    QCheckBox* subfolders_;
    QPushButton* browse_;
    QPushButton* saveAndClose_;
    QPushButton* cancel_;
    bool saved_ = false;
    std::string savedPath_;
};

/// The builder as the sheets and the wizard call it, bound to the program's
/// messages and choosers (both must outlive the returned function).
ListBuilder MakeImageListBuilder(kit::Messages& messages, AuthoringDialogs& dialogs);

} // namespace authoring
