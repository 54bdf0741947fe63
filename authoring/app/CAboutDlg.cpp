/*
 * Lays out the About box in dialog units and paints a picture in its corner on request. The
 * constructor fills the labels from the version facts and the system description, and reads the
 * web and mail addresses from the profile with built-in fallbacks. The double-click handler loads
 * the picture on first use and asks for a repaint; the paint handler draws it from then on.
 */
#include "authoring/app/CAboutDlg.h"

#include "authoring/core/SystemDescription.h"
#include "kit/DialogUnits.h"
#include "kit/Profile.h"
#include "kit/QtText.h"
#include "kit/core/Version.h"
#include "picture/CPicture.h"
#include "show/ShowConstants.h"
#include "viewer/common/shell/AboutAddressButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace authoring {
namespace {

// The profile is opened afresh on each call, so a changed setting shows the next time the box is
// built.
QString Setting(const char* key, const char* fallback) {
    kit::Profile profile(QStringLiteral("Montarra"));
    return profile.ReadString(QStringLiteral("SETTINGS"), QString::fromLatin1(key),
                              QString::fromLatin1(fallback));
}

} // namespace

QString CAboutDlg::WebAddress() {
    return Setting("WEB_ADDRESS", show::kMakerWebAddress);
}

QString CAboutDlg::MailAddress() {
    return Setting("MAIL_ADDRESS", show::kMakerMailAddress);
}

CAboutDlg::CAboutDlg(const VersionFacts& version, kit::Messages& messages,
                     common::ShellPlatform* shell, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Glimmora - Montarra"));
    setFont(kit::DialogFont());
    // The units are measured from the dialog's font, so the font has to be set before this line.
    const kit::DialogUnits du(font());
    setFixedSize(du.ToPixels(QSize(260, 112)));

    // The texts stay left of the picture corner at (244, 14)-(276, 46) pixels.
    const auto label = [&](const QString& text, int id, int y) {
        auto* control = new QLabel(text, this);
        // Plain text keeps Qt from reading markup in a profile value or system name.
        control->setTextFormat(Qt::PlainText);
        control->setObjectName(QString::number(id));
        control->setGeometry(du.ToPixels(10, y, 150, 9));
        return control;
    };
    QLabel* title = label(QString::fromStdString(version.privateBuild), 1033, 10);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    label(QStringLiteral("Fileversion: ") + QString::fromStdString(version.fileVersion), 1125, 22);
    QLabel* system = label(kit::FromShowText(DescribeSystem()), 1126, 34);
    // The helper makes labels 150 units wide; this line gets 240 to hold a longer text.
    system->setGeometry(du.ToPixels(10, 34, 240, 9));

    const QString web = WebAddress();
    const QString mail = MailAddress();
    common::AddAddressButton(this, 1073, QStringLiteral("Homepage: ") + web,
                             kit::ToNativePathBytes(web), messages, shell)
        ->setGeometry(du.ToPixels(10, 52, 240, 14));
    common::AddAddressButton(this, 1000, QStringLiteral("EMail: ") + mail,
                             "mailto:" + kit::ToNativePathBytes(mail), messages, shell)
        ->setGeometry(du.ToPixels(10, 70, 240, 14));
    QLabel* licence = label(QString::fromLatin1(kit::kLicenceLine), 0, 94);
    // Replaces the object name "0" that the helper made from the id.
    licence->setObjectName(QStringLiteral("licence"));
    licence->setGeometry(du.ToPixels(10, 94, 185, 9));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(du.ToPixels(200, 92, 50, 14));

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        if (!picture_) {
            picture_ = std::make_unique<picture::CPicture>();
            // A failed load drops the object again, so the next Ctrl + double click makes a new
            // attempt.
            if (!picture_->LoadFromResource(kPictureNumber, "GIF"))
                picture_.reset();
        }
        pictureShown_ = picture_ != nullptr;
        update();
    }
    QDialog::mouseDoubleClickEvent(event);
}

void CAboutDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!pictureShown_ || !picture_)
        return;
    QPainter painter(this);
    // The corners are plain pixels, unlike the controls' dialog units, so the picture does not
    // scale with the font.
    picture_->Render(&painter, kit::Rect{kPictureLeft, kPictureTop, kPictureRight, kPictureBottom});
}

} // namespace authoring
