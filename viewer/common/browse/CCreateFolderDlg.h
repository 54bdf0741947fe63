#pragma once
// Asks for the name of a new folder (authoring program).

#include <QDialog>

#include <string>

class QLineEdit;

namespace common {

class CCreateFolderDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 207;
    static constexpr int kMaxName = 240;

    explicit CCreateFolderDlg(QWidget* parent = nullptr);
    /// The name typed, as file-system bytes.
    std::string folderName() const;
    QLineEdit* nameEdit() const { return edit_; }

private:
    QLineEdit* edit_;
};

} // namespace common
