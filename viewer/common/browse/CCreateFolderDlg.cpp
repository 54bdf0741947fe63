/*
 * Shows one name field and leaves the answer in it: OK and Cancel only end the dialog, and the
 * caller reads folderName after exec reports acceptance.
 */
#include "viewer/common/browse/CCreateFolderDlg.h"

#include "kit/DialogUnits.h"
#include "kit/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace common {

CCreateFolderDlg::CCreateFolderDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Create Folder"));
    setFont(kit::DialogFont());
    const kit::DialogUnits du(font());
    setFixedSize(du.ToPixels(QSize(148, 65)));

    auto* label = new QLabel(QStringLiteral("Folder Name:"), this);
    label->setGeometry(du.ToPixels(8, 8, 43, 8));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("1018"));
    // The field stops input at 240 characters of text; the name may be longer once turned into
    // bytes.
    edit_->setMaxLength(kMaxName);
    edit_->setGeometry(du.ToPixels(16, 20, 116, 14));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(du.ToPixels(16, 44, 50, 14));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(du.ToPixels(84, 44, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The text is converted as it stands, so the caller must be ready for an empty name.
std::string CCreateFolderDlg::folderName() const {
    return kit::ToNativePathBytes(edit_->text());
}

} // namespace common
