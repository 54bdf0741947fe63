#pragma once
// The password question of both programs (dialog 158): a masked field of at
// most 16 characters under a label.

#include "kit/core/StringTable.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace picture {

class CPasswordDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 158;
    static constexpr int kEditId = 1058;
    static constexpr int kLabelId = 1064;
    /// Format 2 takes the whole password (format 1 its first 16 characters,
    /// cut by the scrambler): the field only keeps a paste of a book out.
    static constexpr int kMaxLength = 1024;

    /// The label is the program's own text unless `label` gives another.
    explicit CPasswordDlg(kit::Program program, const std::string& password = {},
                          const std::string& label = {}, QWidget* parent = nullptr);

    /// Shows the dialog; on OK `password` becomes the typed text (at most 16
    /// characters), on Cancel it stays as it was. True for OK.
    bool Ask(std::string& password);

    std::string password() const { return password_; }
    QString labelText() const;
    QLineEdit* edit() const { return edit_; }

    void accept() override;

private:
    QLabel* label_;
    QLineEdit* edit_;
    QPushButton* ok_;
    QPushButton* cancel_;
    std::string password_;
};

} // namespace picture
