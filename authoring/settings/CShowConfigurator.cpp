/*
 * Runs six pages over one shared form and decides when their values count. Fill loads the form and
 * the pages and has to come before Run; a tab change reads the page being left, and accept reads
 * the current page and then the others visited. The caller's record is written only by Store,
 * after OK. A page never shown isn't read, so its settings pass through as they were filled.
 * Cancelling compares a scratch copy with the show before it asks.
 */
#include "authoring/settings/CShowConfigurator.h"

#include "authoring/core/MontarraCommands.h"
#include "authoring/settings/CBGSoundPage.h"
#include "authoring/settings/CInfoWnPage.h"
#include "authoring/settings/CPageCtrl.h"
#include "authoring/settings/CPageSrc.h"
#include "authoring/settings/CPageWn.h"
#include "authoring/settings/CTransitionPage.h"
#include "kit/DialogTemplate.h"
#include "kit/core/ShowPath.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace authoring {

// A first page outside 0 to 5 becomes 0, so both 6 and -1 open the player window page. The
// services are kept by reference and must outlive the sheet.
CShowConfigurator::CShowConfigurator(QWidget* parent, const AuthoringServices& services,
                                     int firstPage)
    : QDialog(parent), services_(services),
      firstPage_(firstPage >= 0 && firstPage < kPageCount ? firstPage : 0),
      tabs_(new QTabWidget(this)) {
    setWindowTitle(QStringLiteral("Picture Show Settings"));
    setFont(kit::DialogFont());

    auto* playerWindow = new CPageWn(services, tabs_);
    playerWindow->SetWorkingValues(&form_);
    // The order has to match the Page enum and is also the tab order, so one index serves pages_,
    // visited_ and tabs_: 2 is the image source in all three.
    pages_ = {playerWindow,
              new CPageCtrl(services, tabs_),
              new CPageSrc(services, tabs_),
              new CInfoWnPage(services, tabs_),
              new CBGSoundPage(services, tabs_),
              new CTransitionPage(services, tabs_)};
    for (SettingsPage* page : pages_)
        tabs_->addTab(page, page->caption());
    // Every page's tab in sight: the sheet widens for them rather than
    // hiding some behind scroll arrows that keys and readers step into.
    tabs_->setUsesScrollButtons(false);

    // The sheet's buttons: OK, Cancel and Help; changes take effect with OK only.
    const kit::DialogUnits units(font());
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    help_ = buttons->addButton(tr("Help"), QDialogButtonBox::HelpRole);
    ok_->setDefault(true);
    for (auto [button, id] : {std::pair{ok_, kOk}, {cancel_, kCancel}, {help_, kHelp}}) {
        button->setObjectName(kit::ControlName(id));
        button->setMinimumSize(units.ToPixels(QSize(50, 14)));
    }
    connect(ok_, &QPushButton::clicked, this, &CShowConfigurator::accept);
    connect(cancel_, &QPushButton::clicked, this, &CShowConfigurator::reject);
    connect(help_, &QPushButton::clicked, this, [this] {
        if (services_.showHelp)
            services_.showHelp(kHelpTopic);
    });
    // Connected after the tabs are in, so adding them can't reach OnPageChanged.
    connect(tabs_, &QTabWidget::currentChanged, this, &CShowConfigurator::OnPageChanged);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(units.ToPixelsX(4), units.ToPixelsY(4), units.ToPixelsX(4),
                               units.ToPixelsY(4));
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

CShowConfigurator::~CShowConfigurator() = default;

void CShowConfigurator::Fill(const show::CShowParam& record) {
    form_ = ShowSettingsForm::Fill(record);
    for (SettingsPage* page : pages_)
        page->Load(form_);
    // Nothing has been shown since this load, so no page counts as visited yet.
    visited_ = {};
}

// Blocked signals keep OnPageChanged from reading a page during the jump, so the current index,
// the visited mark and the Help state are set by hand.
void CShowConfigurator::SelectFirstPage() {
    visited_ = {};
    tabs_->blockSignals(true);
    tabs_->setCurrentIndex(firstPage_);
    tabs_->blockSignals(false);
    current_ = firstPage_;
    visited_[static_cast<std::size_t>(current_)] = true;
    UpdateHelp();
}

int CShowConfigurator::Run() {
    SelectFirstPage();
    return exec();
}

void CShowConfigurator::Open() {
    SelectFirstPage();
    show();
}

QPushButton* CShowConfigurator::button(int id) const {
    switch (id) {
    case kOk:
        return ok_;
    case kCancel:
        return cancel_;
    case kHelp:
        return help_;
    default:
        return nullptr;
    }
}

// The tab widget has already switched when this runs. Going from page 0 to page 2, current_ is
// still 0 and names the page to read; if that fails, the tab goes back to 0 and page 2 isn't
// marked visited.
void CShowConfigurator::OnPageChanged(int index) {
    if (index == current_)
        return;
    // Leaving a page reads it; a value out of range keeps the sheet there.
    if (!pages_[static_cast<std::size_t>(current_)]->Read(form_)) {
        tabs_->blockSignals(true);
        tabs_->setCurrentIndex(current_);
        tabs_->blockSignals(false);
        return;
    }
    current_ = index;
    visited_[static_cast<std::size_t>(index)] = true;
    UpdateHelp();
}

void CShowConfigurator::UpdateHelp() {
    help_->setEnabled(pages_[static_cast<std::size_t>(current_)]->hasHelp());
}

void CShowConfigurator::accept() {
    // The current page goes first, so a bad value there is reported without a change of tab.
    if (!pages_[static_cast<std::size_t>(current_)]->Read(form_))
        return;
    // Pages never shown keep the values they were filled with, as read.
    for (int index = 0; index < kPageCount; ++index) {
        if (index == current_ || !visited_[static_cast<std::size_t>(index)])
            continue;
        if (!pages_[static_cast<std::size_t>(index)]->Read(form_)) {
            // This fires OnPageChanged, which reads the current page once more, as just done
            // above, and then makes the failing page current.
            tabs_->setCurrentIndex(index);
            return;
        }
    }
    QDialog::accept();
}

// Reads into a copy, so form_ is unchanged if the user decides to stay. Store writes into a copied
// snapshot, and only its result is used.
bool CShowConfigurator::HasChanges() const {
    ShowSettingsForm read = form_;
    for (int index = 0; index < kPageCount; ++index) {
        if (index != current_ && !visited_[static_cast<std::size_t>(index)])
            continue;
        if (!pages_[static_cast<std::size_t>(index)]->ReadQuietly(read))
            return true;
    }
    show::CShowParam record = read.snapshot();
    return read.Store(record);
}

void CShowConfigurator::reject() {
    // Without a message service the sheet closes unasked. The file name comes from
    // settingsFileName, or from settingsPath when that is empty; with neither, the show is called
    // new.
    if (services_.messages && HasChanges()) {
        const show::CShowParam& show = form_.snapshot();
        const std::string file = kit::FileNameOf(
            show.settingsFileName.empty() ? show.settingsPath : show.settingsFileName);
        const std::string question =
            file.empty() ? std::string("Discard the changes to the new show's settings?")
                         : "Discard the changes to the settings of \"" + file + "\"?";
        if (!services_.messages->AskYesNoDefaultNo(question, kit::MessageIcon::Question))
            return;
    }
    QDialog::reject();
}

bool CShowConfigurator::Store(show::CShowParam& record) {
    return form_.Store(record);
}

SettingsSheetOutcome EditShowSettings(QWidget* parent, const AuthoringServices& services,
                                      show::CShowParam& record, int firstPage) {
    CShowConfigurator sheet(parent, services, firstPage);
    sheet.Fill(record);
    SettingsSheetOutcome outcome;
    if (sheet.Run() != QDialog::Accepted)
        return outcome;
    // Reached only after OK; after Cancel the default outcome goes back and the record is
    // untouched.
    outcome.accepted = true;
    outcome.changed = sheet.Store(record);
    outcome.commandToPost = command::kFileSaveAs;
    return outcome;
}

} // namespace authoring
