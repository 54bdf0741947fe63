/*
 * Offers the choices for a video in two combo boxes and a check box and hands them back as plain
 * values. Every combo entry carries its value as item data beside the visible text, and the
 * getters read that data, so an entry can be reworded without touching them. The getters look at
 * the live widgets, so the dialog object must still exist when they are called.
 */
#include "authoring/app/PublishVideoDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace authoring {

PublishVideoDialog::PublishVideoDialog(QWidget* parent)
    : QDialog(parent), size_(new QComboBox(this)), rate_(new QComboBox(this)),
      captions_(new QCheckBox(QStringLiteral("Show the info texts as &captions"), this)) {
    setWindowTitle(QStringLiteral("Publish as Video"));
    // An insertion into an empty combo box selects its first entry, so the order matters: 1920 x
    // 1080 is the default, not the largest size.
    for (const QSize& size :
         {QSize(1920, 1080), QSize(1280, 720), QSize(854, 480), QSize(3840, 2160)})
        size_->addItem(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()), size);
    // 30 leads for the same reason.
    for (int fps : {30, 25, 24, 50, 60})
        rate_->addItem(QStringLiteral("%1 frames a second").arg(fps), fps);

    auto* form = new QFormLayout(this);
    auto* sizeLabel = new QLabel(QStringLiteral("Frame &size:"), this);
    sizeLabel->setBuddy(size_);
    auto* rateLabel = new QLabel(QStringLiteral("Frame &rate:"), this);
    rateLabel->setBuddy(rate_);
    form->addRow(sizeLabel, size_);
    form->addRow(rateLabel, rate_);
    form->addRow(captions_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Publish..."));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QSize PublishVideoDialog::frameSize() const {
    return size_->currentData().toSize();
}

int PublishVideoDialog::frameRate() const {
    return rate_->currentData().toInt();
}

bool PublishVideoDialog::captions() const {
    return captions_->isChecked();
}

} // namespace authoring
