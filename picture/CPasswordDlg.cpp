/*
 * Builds and runs a modal question with one masked field, laid out in dialog units so that it
 * follows the dialog font. Ask runs the dialog's event loop; OK leads to accept, which stores the
 * field's text in password_, and Ask then copies that to the caller. Cancel skips both steps, so
 * the caller's string is left alone.
 */
#include "picture/CPasswordDlg.h"

#include "kit/DialogUnits.h"
#include "kit/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace picture {
namespace {

QString ObjectName(int id) {
    return QString::number(id);
}

} // namespace

CPasswordDlg::CPasswordDlg(kit::Program program, const std::string& password,
                           const std::string& label, QWidget* parent)
    : QDialog(parent), label_(new QLabel(this)), edit_(new QLineEdit(this)),
      ok_(new QPushButton(tr("OK"), this)), cancel_(new QPushButton(tr("Cancel"), this)),
      password_(password) {
    setObjectName(ObjectName(kDialogId));
    setWindowTitle(QStringLiteral("Password"));
    // The font has to be set before units is built, since the pixel sizes below are derived from
    // font().
    setFont(kit::DialogFont());
    const kit::DialogUnits units(font());
    setFixedSize(units.ToPixels(QSize(180, 68)));

    const std::string text =
        !label.empty() ? label : (program == kit::Program::Glimmora ? "Password" : "Passwort:");
    label_->setObjectName(ObjectName(kLabelId));
    // The question may name the picture's file.
    label_->setTextFormat(Qt::PlainText);
    label_->setText(kit::FromShowText(text));
    label_->setGeometry(units.ToPixels(16, 12, 148, 8));

    edit_->setObjectName(ObjectName(kEditId));
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setMaxLength(kMaxLength);
    edit_->setText(kit::FromShowText(password));
    edit_->setGeometry(units.ToPixels(16, 24, 148, 14));

    ok_->setObjectName(ObjectName(1));
    ok_->setDefault(true);
    ok_->setGeometry(units.ToPixels(20, 48, 50, 14));
    cancel_->setObjectName(ObjectName(2));
    cancel_->setGeometry(units.ToPixels(112, 48, 50, 14));

    // accept is virtual, so this connection reaches CPasswordDlg::accept, which stores the text
    // before closing.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    edit_->setFocus();
}

QString CPasswordDlg::labelText() const {
    return label_->text();
}

void CPasswordDlg::accept() {
    // The edit already refuses more than kMaxLength characters; text set from
    // outside is held to it as well.
    password_ = kit::ToShowText(edit_->text().left(kMaxLength));
    // Closing comes last: it lets exec return to Ask, which reads password_ straight away.
    QDialog::accept();
}

bool CPasswordDlg::Ask(std::string& password) {
    if (exec() != QDialog::Accepted)
        return false;
    password = password_;
    return true;
}

} // namespace picture
