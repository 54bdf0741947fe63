/*
 * Builds a fixed-size dialog of text labels and two address buttons, with a picture that stays
 * hidden until a double click with Ctrl held. The constructor loads the picture once; the mouse
 * handler only sets a flag and asks for a repaint, and paintEvent draws when both flag and picture
 * are there. The flag is not cleared again, so the picture stays for the life of the dialog.
 */
#include "viewer/CAboutDlg.h"

#include "kit/DialogUnits.h"
#include "kit/QtText.h"
#include "kit/core/Version.h"
#include "picture/core/BuiltInPicturePath.h"
#include "show/ShowConstants.h"
#include "viewer/common/shell/AboutAddressButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace viewer {

CAboutDlg::CAboutDlg(const std::string& buildName, const std::string& versionCode,
                     kit::Messages& messages, common::ShellPlatform* shell,
                     const AboutPictureFactory& pictureFactory, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Glimmora"));
    // The font comes before the dialog units, which are computed from it; in the other order the
    // layout would be measured with a different font.
    setFont(kit::DialogFont());
    const kit::DialogUnits du(font());
    setFixedSize(du.ToPixels(QSize(250, 100)));

    // The texts stay left of the picture corner at (223, 21)-(255, 53) pixels.
    auto* build = new QLabel(kit::FromShowText(buildName), this);
    build->setObjectName(QStringLiteral("1002"));
    // A QLabel otherwise guesses whether its text is rich text, and this text comes from the
    // caller.
    build->setTextFormat(Qt::PlainText);
    build->setGeometry(du.ToPixels(10, 10, 120, 8));
    auto* version =
        new QLabel(QStringLiteral("Fileversion: ") + kit::FromShowText(versionCode), this);
    version->setObjectName(QStringLiteral("1003"));
    version->setTextFormat(Qt::PlainText);
    version->setGeometry(du.ToPixels(10, 22, 120, 8));
    auto* licence = new QLabel(QString::fromLatin1(kit::kLicenceLine), this);
    licence->setObjectName(QStringLiteral("licence"));
    licence->setGeometry(du.ToPixels(10, 31, 210, 8));
    common::AddAddressButton(
        this, 1000, QStringLiteral("Homepage: ") + QString::fromLatin1(show::kMakerWebAddress),
        show::kMakerWebAddress, messages, shell)
        ->setGeometry(du.ToPixels(10, 40, 230, 14));
    common::AddAddressButton(
        this, 1001, QStringLiteral("EMail: ") + QString::fromLatin1(show::kMakerMailAddress),
        std::string("mailto:") + show::kMakerMailAddress, messages, shell)
        ->setGeometry(du.ToPixels(10, 58, 230, 14));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(du.ToPixels(190, 80, 50, 14));

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The picture is optional: without a factory, with a null result or after a failed load,
    // picture_ is empty and the dialog works without it.
    if (pictureFactory) {
        picture_ = pictureFactory();
        if (picture_ && !picture_->Load(picture::BuiltInPicturePath(kPictureNumber, "GIF")))
            picture_.reset();
    }
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    // A bit test, so Ctrl together with Shift or another modifier counts too.
    if (event->modifiers() & Qt::ControlModifier) {
        pictureShown_ = true;
        update();
    }
    QDialog::mouseDoubleClickEvent(event);
}

void CAboutDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!pictureShown_ || !picture_)
        return;
    QPainter painter(this);
    // A QRect made from two points includes both corners, hence the minus one: 223 to 254 and 21
    // to 52 give 32 by 32 pixels.
    picture_->Render(painter, QRect(QPoint(kPictureLeft, kPictureTop),
                                    QPoint(kPictureRight - 1, kPictureBottom - 1)));
}

} // namespace viewer
