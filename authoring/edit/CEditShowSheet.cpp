#include "authoring/edit/CEditShowSheet.h"

#include "authoring/edit/CPageEditInfo.h"
#include "authoring/edit/CPageEditSequence.h"
#include "authoring/edit/CPageEditSound.h"
#include "authoring/edit/EditMessages.h"
#include "kit/DialogUnits.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <fstream>

namespace authoring {
CEditShowSheet::CEditShowSheet(AuthoringServices& services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setWindowTitle(QStringLiteral("Edit Show"));
    setFont(kit::DialogFont());
    tabs_ = new QTabWidget(this);
    sequence_ = new CPageEditSequence(session_, services_);
    info_ = new CPageEditInfo(session_, services_);
    sound_ = new CPageEditSound(session_, services_);
    tabs_->addTab(sequence_, QStringLiteral("Image Sequence"));
    tabs_->addTab(info_, QStringLiteral("Image Informations"));
    tabs_->addTab(sound_, QStringLiteral("Image Sound"));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("1"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("2"));
    help_ = new QPushButton(QStringLiteral("Help"), this);
    help_->setObjectName(QStringLiteral("9"));
    // A default button would take Return from the info text and the position
    // fields; only OK is one.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(b == ok_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {ok_, cancel_, help_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &CEditShowSheet::OnOk);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_, &QPushButton::clicked, this, &CEditShowSheet::OnHelp);
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, &CEditShowSheet::OnHelp);
    connect(tabs_, &QTabWidget::currentChanged, this, &CEditShowSheet::PageChanged);
}

CEditPage* CEditShowSheet::PageAt(int index) const {
    return qobject_cast<CEditPage*>(tabs_->widget(index));
}

void CEditShowSheet::Load(const std::string& listPath, const std::string& projectFolder,
                          const std::string& showPassword) {
    session_.Load(listPath, projectFolder, showPassword);
    if (!std::ifstream(session_.listPath()))
        ShowCannotOpen(*services_.messages, session_.listPath());
    listWritten_ = false;
    for (int i = 0; i < tabs_->count(); ++i)
        PageAt(i)->Restart();
    currentPage_ = -1;
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(0);
    PageChanged(0);
}

bool CEditShowSheet::Run(const std::string& listPath, const std::string& projectFolder,
                         const std::string& showPassword) {
    Load(listPath, projectFolder, showPassword);
    return exec() == QDialog::Accepted;
}

void CEditShowSheet::PageChanged(int index) {
    if (CEditPage* left = PageAt(currentPage_))
        left->StorePending();
    currentPage_ = index;
    if (CEditPage* page = PageAt(index))
        page->Activate();
}

void CEditShowSheet::OnOk() {
    if (CEditPage* page = PageAt(tabs_->currentIndex()))
        page->StorePending();
    if (session_.NeedsSave()) {
        std::string error;
        listWritten_ = session_.Save(*services_.messages, &error);
        if (!listWritten_ && !error.empty()) {
            // The edits stay on screen: the user may free the file and try
            // again, or cancel.
            ShowCannotWrite(*services_.messages, session_.listPath());
            return;
        }
    }
    accept();
}

void CEditShowSheet::OnHelp() {
    if (services_.showHelp)
        services_.showHelp(kHelpTopic);
}

} // namespace authoring
