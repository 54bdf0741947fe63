/*
 * Runs the editing sheet around one EditShowSession that the three tab pages share and change in
 * memory; the list is saved from OnOk. Every change the session reports becomes an undo command
 * that holds the list before and after it. What is typed into a page reaches the session through
 * StorePending, so a tab change, OK, Cancel, undo and redo each call it before they act. Load sets
 * the session, the undo stack and the current page to a fresh start and has to run before the
 * sheet is shown, as Run does.
 */
#include "authoring/edit/CEditShowSheet.h"

#include "authoring/edit/CPageEditInfo.h"
#include "authoring/edit/CPageEditSequence.h"
#include "authoring/edit/CPageEditSound.h"
#include "authoring/edit/EditMessages.h"
#include "kit/DialogUnits.h"
#include "kit/Profile.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <fstream>

namespace authoring {
namespace {

// One change of the list: the states before and after it, and the entry
// selected on either side, so undo puts the selection back with the list.
// The first redo is the change itself, which the session has already made.
class ListChange final : public QUndoCommand {
public:
    using Show = std::function<void(const EditShowSession::State&, int selected)>;
    // Built from within the session's change listener, when the list has already changed:
    // CurrentState is therefore the state after the change, while the state before it has to be
    // handed in.
    ListChange(EditShowSession& session, EditShowSession::State before, int selectedBefore,
               Show show)
        : session_(session), before_(std::move(before)), after_(session.CurrentState()),
          selectedBefore_(selectedBefore), show_(std::move(show)) {}
    void undo() override {
        // The selection after the change is not known when the command is pushed, because the page
        // moves it later. It is read here, at the last moment before the old state returns, and
        // redo puts it back.
        selectedAfter_ = session_.selected();
        show_(before_, selectedBefore_);
    }
    void redo() override {
        // QUndoStack::push calls redo at once. Without this test that call would show the list
        // again with entry 0 selected, the initial value of selectedAfter_, before the page has
        // placed its own selection.
        if (done_)
            show_(after_, selectedAfter_);
        done_ = true;
    }

private:
    EditShowSession& session_;
    EditShowSession::State before_;
    EditShowSession::State after_;
    int selectedBefore_;
    int selectedAfter_ = 0;
    Show show_;
    bool done_ = false;
};

const QString kProfileName = QStringLiteral("Montarra");

} // namespace

CEditShowSheet::CEditShowSheet(AuthoringServices& services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setWindowTitle(QStringLiteral("Edit Show"));
    setFont(kit::DialogFont());
    tabs_ = new QTabWidget(this);
    // The pages get no parent here; addTab hands them to the tab widget, which deletes them. That
    // happens in the base class destructor, after session_ is gone, so a page's destructor must
    // not use the session.
    sequence_ = new CPageEditSequence(session_, services_);
    info_ = new CPageEditInfo(session_, services_);
    sound_ = new CPageEditSound(session_, services_);
    tabs_->addTab(sequence_, QStringLiteral("Image Sequence"));
    tabs_->addTab(info_, QStringLiteral("Info Texts"));
    tabs_->addTab(sound_, QStringLiteral("Image Sound"));

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("1"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("2"));
    help_ = new QPushButton(QStringLiteral("Help"), this);
    help_->setObjectName(QStringLiteral("9"));
    // The keys alone are found by nobody who does not know them already.
    undoButton_ = new QPushButton(QStringLiteral("Undo"), this);
    undoButton_->setObjectName(QStringLiteral("undo"));
    undoButton_->setToolTip(QStringLiteral("Undo the last change to the list (Ctrl+Z)"));
    redoButton_ = new QPushButton(QStringLiteral("Redo"), this);
    redoButton_->setObjectName(QStringLiteral("redo"));
    redoButton_->setToolTip(QStringLiteral("Redo the change just undone (Ctrl+Shift+Z)"));
    // A default button would take Return from the info text and the position
    // fields; only OK is one.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(b == ok_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(undoButton_);
    buttons->addWidget(redoButton_);
    buttons->addStretch();
    for (QPushButton* b : {ok_, cancel_, help_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    // The sheet may grow; its pages give the smallest size, and the size
    // the user left it at comes back next time.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    setSizeGripEnabled(true);
    const kit::Profile profile(kProfileName);
    // Missing values read as 0, and a size with a zero side is empty, so the first run keeps the
    // layout's own size.
    const QSize kept(profile.ReadInt(kSizeSection, QStringLiteral("Width"), 0),
                     profile.ReadInt(kSizeSection, QStringLiteral("Height"), 0));
    // Each side is raised to the minimum separately: a kept 300 x 900 against a minimum of 640 x
    // 480 opens at 640 x 900.
    if (kept.isValid() && !kept.isEmpty())
        resize(kept.expandedTo(minimumSizeHint()));

    undo_ = new QUndoStack(this);
    session_.SetChangeListener([this](const EditShowSession::State& before) {
        // The pages move the selection only after the change: it is still
        // the one the change was made on.
        undo_->push(new ListChange(
            session_, before, session_.selected(),
            [this](const EditShowSession::State& s, int selected) { ShowState(s, selected); }));
    });
    auto* undoKey = new QShortcut(QKeySequence::Undo, this);
    connect(undoKey, &QShortcut::activated, this, &CEditShowSheet::OnUndo);
    auto* redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this);
    connect(redoKey, &QShortcut::activated, this, &CEditShowSheet::OnRedo);
    connect(undoButton_, &QPushButton::clicked, this, &CEditShowSheet::OnUndo);
    connect(redoButton_, &QPushButton::clicked, this, &CEditShowSheet::OnRedo);
    // An empty stack sends no signal until its state flips, so the buttons have to start disabled
    // by hand.
    undoButton_->setEnabled(false);
    redoButton_->setEnabled(false);
    connect(undo_, &QUndoStack::canUndoChanged, undoButton_, &QPushButton::setEnabled);
    connect(undo_, &QUndoStack::canRedoChanged, redoButton_, &QPushButton::setEnabled);

    connect(ok_, &QPushButton::clicked, this, &CEditShowSheet::OnOk);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_, &QPushButton::clicked, this, &CEditShowSheet::OnHelp);
    auto* f1 = new QShortcut(QKeySequence::HelpContents, this);
    connect(f1, &QShortcut::activated, this, &CEditShowSheet::OnHelp);
    // Connected last because adding the first tab already emits currentChanged, which would
    // activate a page before Load has given the session a list.
    connect(tabs_, &QTabWidget::currentChanged, this, &CEditShowSheet::PageChanged);
}

// Gives null for an index without a tab. PageChanged relies on this when currentPage_ is -1,
// meaning that no page was open before.
CEditPage* CEditShowSheet::PageAt(int index) const {
    return qobject_cast<CEditPage*>(tabs_->widget(index));
}

void CEditShowSheet::Load(const std::string& listPath, const std::string& projectFolder,
                          const std::string& showPassword) {
    session_.Load(listPath, projectFolder, showPassword);
    // The commands hold states of the list loaded before; undoing one now would put that list's
    // entries into this one.
    undo_->clear();
    // The stream is opened just to see whether the file can be read. A failure is reported, but
    // the sheet still opens.
    if (!std::ifstream(session_.listPath()))
        ShowCannotOpen(*services_.messages, session_.listPath());
    listWritten_ = false;
    const QString name = kit::FromShowText(kit::FileNameOf(session_.listPath()));
    setWindowTitle(name + QStringLiteral(" - Edit Show"));
    for (int i = 0; i < tabs_->count(); ++i)
        PageAt(i)->SetListName(name);
    // With -1, PageChanged skips StorePending; otherwise text left in a field from the previous
    // list would be stored into the new one.
    currentPage_ = -1;
    // The tab signal would come only if another tab was in front. Blocking it and calling
    // PageChanged directly activates the first page exactly once in either case.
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
    // The tab has already switched when the signal arrives, so the page being left is known only
    // from currentPage_. It is stored first, so that the page coming up fills itself from a list
    // that includes the edit.
    if (CEditPage* left = PageAt(currentPage_))
        left->StorePending();
    currentPage_ = index;
    if (CEditPage* page = PageAt(index))
        page->Activate();
}

void CEditShowSheet::OnOk() {
    // Must come before NeedsSave, which could otherwise miss an edit that is still in its field.
    if (CEditPage* page = PageAt(tabs_->currentIndex()))
        page->StorePending();
    if (session_.NeedsSave()) {
        std::string error;
        listWritten_ = session_.Save(*services_.messages, &error);
        // The edits stay on screen, whether the user declined to replace
        // the file or it could not be written: they may save again, or cancel.
        if (!listWritten_) {
            // No error text means the user declined to replace the file and needs no second
            // message.
            if (!error.empty())
                ShowCannotWrite(*services_.messages, session_.listPath());
            return;
        }
    }
    accept();
}

void CEditShowSheet::OnUndo() {
    // If this store reports a change, it is pushed as a new command, and the undo below takes back
    // that text rather than the change before it.
    if (CEditPage* page = PageAt(tabs_->currentIndex()))
        page->StorePending();
    undo_->undo();
}

void CEditShowSheet::OnRedo() {
    // A change reported by this store is pushed and drops the commands waiting to be redone; the
    // redo below then does nothing.
    if (CEditPage* page = PageAt(tabs_->currentIndex()))
        page->StorePending();
    undo_->redo();
}

void CEditShowSheet::ShowState(const EditShowSession::State& state, int selected) {
    session_.Restore(state);
    // The restored list may be shorter than the remembered selection: entry 4 in a list of 4
    // becomes 3, and an empty list gives -1. Only the page in front is refreshed, since the others
    // are activated when their tab is opened.
    session_.SetSelected(std::min(selected, session_.count() - 1));
    if (CEditPage* page = PageAt(tabs_->currentIndex()))
        page->Activate();
}

void CEditShowSheet::reject() {
    // A text still in its field counts as the edit it is about to become.
    if (CEditPage* page = PageAt(tabs_->currentIndex()))
        page->StorePending();
    // The stack is clean at its start, as nothing here calls setClean, so undoing every edit also
    // closes without a question. Without a message service the sheet closes unasked.
    if (!undo_->isClean() && services_.messages) {
        const std::string question =
            "Discard the changes to \"" + kit::FileNameOf(session_.listPath()) + "\"?";
        if (!services_.messages->AskYesNoDefaultNo(question, kit::MessageIcon::Question))
            return;
    }
    QDialog::reject();
}

// Both accept and reject end here, so the size is kept after OK and Cancel alike. A refused
// discard returns before this and saves nothing.
void CEditShowSheet::done(int result) {
    kit::Profile profile(kProfileName);
    profile.WriteInt(kSizeSection, QStringLiteral("Width"), width());
    profile.WriteInt(kSizeSection, QStringLiteral("Height"), height());
    QDialog::done(result);
}

void CEditShowSheet::OnHelp() {
    if (services_.showHelp)
        services_.showHelp(kHelpTopic);
}

} // namespace authoring
