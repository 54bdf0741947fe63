/*
 * Runs the wizard as a modal dialog: a stack of pages above a row of buttons, all pages working on
 * one state and one show record handed to them through context_. Next, Back and Finish first let
 * the current page store its input and stay on it when that fails; Activate then shows the page
 * that the flow rules pick for the chosen target. Leaving the first page may replace the state and
 * rebuild the later pages. RunProjWizard reads the outcome once the dialog has closed.
 */
#include "authoring/wizard/CProjWizard.h"

#include "authoring/core/QuickInfoText.h"
#include "authoring/wizard/QuickInfoPanel.h"
#include "authoring/wizard/WizardPages.h"
#include "kit/ControlIds.h"
#include "kit/core/ProgramFolder.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

namespace authoring {

// context_ is built from state_, which must therefore stay declared before it. openShow_ is a copy
// of the record taken at the start, because a save overwrites the record and StartFrom needs the
// first values again.
CProjWizard::CProjWizard(const std::string& startFolder, show::CShowParam& record,
                         const AuthoringServices& services, const std::string& programFolder,
                         QWidget* parent)
    : QDialog(parent), context_{state_, record, services, programFolder}, openShow_(record),
      startFolder_(startFolder) {
    // A show read from a file is the open show: the pages start from its values.
    if (record.loaded && !(record.settingsFileName.empty() && record.settingsPath.empty()))
        state_ = WizardStateFromShow(record, startFolder);
    else
        state_.projectFolder = startFolder;
    // Taken from the state rather than from the branch above, so StartFrom compares the user's
    // choice with what was really loaded.
    fromOpenShow_ = !state_.openShowFile.empty();
    setFont(kit::DialogFont());
    const kit::DialogUnits du(font());
    const QSize page = du.ToPixels(WizardSheetPage::PageSize());

    stack_ = new QStackedWidget(this);
    stack_->setGeometry(0, 0, page.width(), page.height());
    pages_[0] = new CWizard_Use(context_, stack_);
    stack_->addWidget(pages_[0]);
    MakeLaterPages();

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(du.ToPixels(4, 178, 292, 2));
    // Remembered at the smallest size: resizeEvent works from these positions, not from the
    // current ones.
    bottomRow_.emplace_back(line, line->geometry());
    auto addButton = [&](int id, const QString& text, int x) {
        auto* button = new QPushButton(text, this);
        button->setGeometry(du.ToPixels(x, 184, 50, 14));
        kit::SetControlId(button, id);
        bottomRow_.emplace_back(button, button->geometry());
        return button;
    };
    back_ = addButton(kBack, "< &Back", 76);
    next_ = addButton(kNext, "&Next >", 126);
    finish_ = addButton(kFinish, "Finish", 186);
    QPushButton* cancel = addButton(kCancel, "Cancel", 246);
    // Resizable, so that a long summary on the last page can be read whole.
    pageSize_ = page;
    // The buttons end at 184 + 14 = 198 dialog units, so a height of 204 leaves 6 units below
    // them. Set before the resize, since resizeEvent measures growth from it.
    smallest_ = QSize(page.width(), du.ToPixelsY(204));
    setMinimumSize(smallest_);
    resize(smallest_);
    setSizeGripEnabled(true);
    connect(back_, &QPushButton::clicked, this, &CProjWizard::Back);
    connect(next_, &QPushButton::clicked, this, &CProjWizard::Next);
    connect(finish_, &QPushButton::clicked, this, &CProjWizard::Finish);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Activate(WizardPage::Use);
}

// Each position is worked out from the smallest layout plus the growth, so repeated resizing adds
// up no error. A window 100 pixels wider and 40 taller widens the line by 100 and lowers it by 40,
// while the buttons move by both.
void CProjWizard::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int dx = std::max(0, width() - smallest_.width());
    const int dy = std::max(0, height() - smallest_.height());
    stack_->resize(pageSize_.width() + dx, pageSize_.height() + dy);
    for (const auto& [widget, at] : bottomRow_) {
        // The rule spans the window; the buttons keep to its right.
        if (qobject_cast<QFrame*>(widget))
            widget->setGeometry(at.x(), at.y() + dy, at.width() + dx, at.height());
        else
            widget->setGeometry(at.translated(dx, dy));
    }
}

// Covers a wizard destroyed without done() having run; after done() the pointer is null and the
// delete does nothing.
CProjWizard::~CProjWizard() {
    delete info_.data();
}

// The first page is left alone, because Next calls this through StartFrom while that page is still
// showing. On the first run the entries are null and nothing is deleted. The order in the array
// must match the WizardPage values, which Page uses as indexes.
void CProjWizard::MakeLaterPages() {
    for (std::size_t i = 1; i < pages_.size(); ++i) {
        if (pages_[i]) {
            stack_->removeWidget(pages_[i]);
            delete pages_[i];
        }
    }
    pages_[1] = new CWizard_Projekt(context_, stack_);
    pages_[2] = new CWizard_Autoplay(context_, stack_);
    pages_[3] = new CWizard_Window(context_, stack_);
    pages_[4] = new CWizard_Bg(context_, stack_);
    pages_[5] = new CWizard_Ctrl(context_, stack_);
    pages_[6] = new CWizard_Src(context_, stack_);
    pages_[7] = new CWizard_Save(context_, stack_);
    for (std::size_t i = 1; i < pages_.size(); ++i)
        stack_->addWidget(pages_[i]);
}

// An unchanged choice returns at once, so going back to the first page and on again keeps what the
// later pages stored. A changed one replaces the whole state except the target and the project
// folder.
void CProjWizard::StartFrom(bool openShow) {
    if (openShow == fromOpenShow_)
        return;
    fromOpenShow_ = openShow;
    const WizardTarget target = state_.target;
    const std::string folder = state_.projectFolder;
    state_ = openShow ? WizardStateFromShow(openShow_, startFolder_) : WizardState{};
    state_.target = target;
    state_.projectFolder = folder;
    // The record a save fills is the open show's again, or anything: a new
    // show is filled from the defaults.
    context_.record = openShow_;
    MakeLaterPages();
}

WizardSheetPage* CProjWizard::Page(WizardPage page) const {
    return pages_[static_cast<std::size_t>(page)];
}

QWidget* CProjWizard::Button(int id) const {
    return kit::FindControl(this, id);
}

WizardOutcome CProjWizard::Outcome() const {
    return {result() == QDialog::Accepted, state_.savedFile};
}

// The page's OnSetActive comes after the title and buttons are set, so changes it makes to them
// are not overwritten here.
void CProjWizard::Activate(WizardPage page) {
    current_ = page;
    WizardSheetPage* p = Page(page);
    stack_->setCurrentWidget(p);
    setWindowTitle(p->Caption());
    const WizardButtons buttons = ButtonsFor(page);
    back_->setEnabled(buttons.back);
    next_->setEnabled(buttons.next);
    finish_->setEnabled(buttons.finish);
    (buttons.next ? next_ : finish_)->setDefault(true);
    p->OnSetActive();
    if (ShowsQuickInfo(page))
        ShowQuickInfo();
}

void CProjWizard::ShowQuickInfo() {
    // info_ is a QPointer and turns null when the panel is destroyed, which is what lets a later
    // page create a new one.
    if (!info_) {
        info_ = new QuickInfoPanel(kit::DataFoldersFor(context_.programFolder), this);
        kit::SetControlId(info_, QuickInfoPanel::kDialogId);
        // Closing the panel lets it go; the next page that wants it makes a new one.
        connect(info_, &QuickInfoPanel::closed, info_, &QObject::deleteLater);
    }
    info_->ShowFile(kWizardInfoFile);
    info_->show();
}

void CProjWizard::Back() {
    if (!Page(current_)->StoreOnBack())
        return;
    Activate(PreviousPage(current_, state_.target));
}

void CProjWizard::Next() {
    if (!Page(current_)->Store())
        return;
    // Runs after Store, so the target just chosen is carried over, and before Activate, because it
    // may delete the very page that would be shown.
    if (current_ == WizardPage::Use)
        StartFrom(static_cast<CWizard_Use*>(Page(current_))->FromOpenShow());
    Activate(NextPage(current_, state_.target));
}

// On the save page, Store offers to save an unsaved show; declining or a failed save keeps the
// wizard open.
void CProjWizard::Finish() {
    if (Page(current_)->Store())
        accept();
}

// Both accepting and rejecting end here, so the panel goes when the dialog closes, even if the
// wizard object lives on.
void CProjWizard::done(int result) {
    delete info_.data();
    QDialog::done(result);
}

WizardOutcome RunProjWizard(QWidget* parent, const std::string& startFolder,
                            show::CShowParam& record, const AuthoringServices& services,
                            const std::string& programFolder) {
    CProjWizard wizard(startFolder, record, services, programFolder, parent);
    wizard.exec();
    // Finished and the saved file are reported separately: a Finish can come with an empty file
    // name.
    return wizard.Outcome();
}

} // namespace authoring
