#pragma once
// "Browse Folder": the folder tree under a read-only path field. The
// authoring program can also make a new folder from here.

#include "kit/core/StringTable.h"
#include "viewer/common/browse/CFolderTree.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kit {
class Messages;
}

namespace common {

class CBrowseFolderDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 206;
    static constexpr int kSelectionCommand = 1125;
    static constexpr int kMaxFolder = 240;

    /// The player hides "Create Folder..."; the authoring program uses it.
    CBrowseFolderDlg(kit::Program program, kit::Messages& messages, QWidget* parent = nullptr);

    std::string folder;    ///< initial selection; the result after OK
    std::string labelText; ///< text above the path field
    std::string caption;   ///< empty keeps "Browse Folder"

    /// Asks for the name of a new folder; the create-folder dialog by default.
    void SetFolderNameSource(std::function<std::optional<std::string>()> source);

    /// Fills the controls and the tree; exec() runs it first.
    void InitDialog();
    int exec() override;
    /// The tree's selection changed.
    void OnSelectionCommand();
    /// Takes the selected folder; stays open when the path is too long.
    bool OnOk();
    void OnCreateFolder();

    CFolderTree* tree() const { return tree_; }
    QLineEdit* pathEdit() const { return pathEdit_; }
    QPushButton* createButton() const { return createButton_; }

private:
    kit::Program program_;
    kit::Messages& messages_;
    std::function<std::optional<std::string>()> folderNameSource_;
    QLabel* label_;
    QLineEdit* pathEdit_;
    CFolderTree* tree_;
    QPushButton* createButton_;
};

} // namespace common
