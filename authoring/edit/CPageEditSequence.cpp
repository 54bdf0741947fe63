/*
 * Changes the order and number of entries in the image list, through buttons, keys and drops on
 * the list box. The actions share one pattern: the session changes the list and returns the rows
 * to select, and Refill shows the result. When the session returns nothing, the list box is left
 * alone. Undo needs no code here, since the sheet listens to the session.
 */
#include "authoring/edit/CPageEditSequence.h"

#include "authoring/edit/BitmapButton.h"
#include "authoring/edit/EditListBox.h"
#include "authoring/edit/EditMessages.h"
#include "kit/DialogUnits.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "show/PictureTest.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace authoring {
namespace {

// The class library's text for a number field holding something else.
constexpr int kNotANumberText = 61712;

} // namespace

CPageEditSequence::CPageEditSequence(EditShowSession& session, AuthoringServices& services,
                                     QWidget* parent)
    : CEditPage(session, services, "Image list (Showlist.txt)", parent) {
    setObjectName(QString::number(kDialogId));
    const kit::DialogUnits& du = units();
    // Places a caption and its field in dialog units. The caption sits 2 units lower to line up
    // with the field's text: y = 108 puts the field at 108 and the label at 110.
    auto field = [&](const char* text, int id, int y) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setGeometry(du.ToPixels(184, y + 2, 62, 8));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(id));
        edit->setGeometry(du.ToPixels(248, y, 46, 12));
        label->setBuddy(edit);
        return edit;
    };
    position_ = field("Image position:", kPositionId, 108);
    position_->setReadOnly(true);
    newPosition_ = field("new position:", kNewPositionId, 123);
    // The rectangle holds dialog units, not pixels; ToPixels converts it.
    auto button = [&](const char* text, int id, QRect dlu) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::number(id));
        b->setGeometry(du.ToPixels(dlu.x(), dlu.y(), dlu.width(), dlu.height()));
        return b;
    };
    change_ = button("Change", kChangeId, {248, 138, 46, 14});
    moveUp_ = new BitmapButton(kMoveUpId, 249, 250, QStringLiteral("Move image up"), this);
    moveUp_->setGeometry(du.ToPixels(184, 138, 22, 14));
    moveDown_ = new BitmapButton(kMoveDownId, 247, 248, QStringLiteral("Move image down"), this);
    moveDown_->setGeometry(du.ToPixels(208, 138, 22, 14));
    remove_ = button("Remove selected image from list", kRemoveId, {7, 158, 170, 14});
    insert_ = button("Insert image into list...", kInsertId, {7, 176, 170, 14});

    connect(moveUp_, &QAbstractButton::clicked, this, &CPageEditSequence::OnMoveUp);
    connect(moveDown_, &QAbstractButton::clicked, this, &CPageEditSequence::OnMoveDown);
    connect(change_, &QPushButton::clicked, this, &CPageEditSequence::OnChange);
    connect(remove_, &QPushButton::clicked, this, &CPageEditSequence::OnRemove);
    connect(insert_, &QPushButton::clicked, this, &CPageEditSequence::OnInsert);

    // The keys of a list: Delete removes, Ctrl+Up/Down move; Return in the
    // new position is Change, not the sheet's OK.
    auto* list = static_cast<EditListBox*>(listBox());
    // WidgetShortcut limits the keys to the list box having the focus, so Delete in the new
    // position field still deletes a character.
    auto key = [&](QKeySequence keys, void (CPageEditSequence::*slot)()) {
        auto* shortcut = new QShortcut(keys, list, nullptr, nullptr, Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    key(QKeySequence::Delete, &CPageEditSequence::OnRemove);
    key(QKeySequence(Qt::CTRL | Qt::Key_Up), &CPageEditSequence::OnMoveUp);
    key(QKeySequence(Qt::CTRL | Qt::Key_Down), &CPageEditSequence::OnMoveDown);
    newPosition_->installEventFilter(this);
    connect(list, &EditListBox::rowsDropped, this, &CPageEditSequence::MoveSelectedTo);
    connect(list, &EditListBox::filesDropped, this, &CPageEditSequence::InsertDropped);
}

// Handles Return and the keypad's Enter. Returning true ends the event here; passed on, it would
// reach the dialog and press the default button.
bool CPageEditSequence::eventFilter(QObject* watched, QEvent* event) {
    if (watched == newPosition_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnChange();
            return true;
        }
    }
    return CEditPage::eventFilter(watched, event);
}

// Rows count from 0 and shown positions from 1, so row 4 reads as 5, and no selection (-1) reads
// as 0. Both fields start equal, which leaves the user to change only the target.
void CPageEditSequence::SelectionChanged(int index) {
    const QString position = QString::number(index + 1);
    position_->setText(position);
    newPosition_->setText(position);
}

void CPageEditSequence::Shift(int delta) {
    StorePending();
    // The current entry and the selected rows are read before ShiftRows, since they refer to the
    // old order. With rows 2 and 3 selected, 3 current and delta -1, a result of {1, 2} leads to
    // Refill(2, {1, 2}).
    const int current = selected();
    const std::vector<int> rows = selectedRows();
    if (const auto moved = session_.ShiftRows(rows, delta)) {
        // The current entry moves with the others.
        Refill(current + delta, *moved);
    }
}

void CPageEditSequence::OnMoveUp() {
    Shift(-1);
}

void CPageEditSequence::OnMoveDown() {
    Shift(+1);
}

void CPageEditSequence::MoveSelectedTo(const std::vector<int>& rows, int target) {
    StorePending();
    // The first moved row becomes the current one. Taking front() requires that MoveRows never
    // returns an empty vector in place of no result.
    if (const auto moved = session_.MoveRows(rows, target))
        Refill(moved->front(), *moved);
}

// Spaces around the number are ignored, so " 7 " gives 7, while an empty field or "3.5" brings the
// message and selects the text for retyping. The range is not checked: "-2" passes as -2 and is
// left to the caller.
std::optional<int> CPageEditSequence::ReadNumber(QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    if (!ok) {
        services_.messages->ShowOk(kit::StringTable(kit::Program::Montarra).Text(kNotANumberText),
                                   kit::MessageIcon::Warning);
        edit->setFocus();
        edit->selectAll();
        return std::nullopt;
    }
    return value;
}

void CPageEditSequence::OnChange() {
    // The position is read back from the read-only field that SelectionChanged filled, so both
    // numbers go to the session counted from 1, as the user sees them. The result is a row for
    // Refill, and a selection of several rows shrinks to that one.
    const std::optional<int> position = ReadNumber(position_);
    if (!position)
        return;
    const std::optional<int> target = ReadNumber(newPosition_);
    if (!target)
        return;
    if (const std::optional<int> next = session_.ChangePosition(*position, *target))
        Refill(*next);
}

void CPageEditSequence::OnRemove() {
    StorePending();
    // Qt stacks override cursors, so each set needs its restore. A return added between the two
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<int> next = session_.RemoveRows(selectedRows());
    QApplication::restoreOverrideCursor();
    if (next)
        Refill(*next);
}

void CPageEditSequence::OnInsert() {
    StorePending();
    const std::string chosen =
        services_.dialogs->ChooseOpenFile(this, show::PictureTest::kFilter, session_.listFolder());
    if (chosen.empty())
        return;
    const int before = selected();
    // The new entry takes the row it was inserted before, so selecting that same row shows the new
    // picture. With nothing selected, before is -1 and the first row is shown.
    if (InsertOne(chosen, before))
        Refill(before >= 0 ? before : 0);
}

// Shared by the dialog and by drops. The password is asked for after the entry is in the list, so
// dismissing that question keeps the entry, sets no password and still counts as inserted.
bool CPageEditSequence::InsertOne(const std::string& chosen, int before) {
    switch (session_.Insert(chosen, before)) {
    case EditShowSession::Insertion::Refused:
        ShowOutsideListFolder(*services_.messages);
        return false;
    case EditShowSession::Insertion::InsertedAskPassword:
        if (const std::optional<std::string> password = services_.dialogs->AskPassword(this))
            session_.SetPassword(*password);
        break;
    case EditShowSession::Insertion::Inserted:
        break;
    }
    return true;
}

void CPageEditSequence::InsertDropped(const std::vector<std::string>& paths, int target) {
    StorePending();
    // Moves on only after a successful insert, which keeps the dropped files together and in
    // order: with target 2 and the second of three files refused, the first lands at row 2 and the
    // third at row 3.
    int at = target;
    bool any = false;
    // A skipped or refused file does not stop the rest; each refusal shows its own message.
    for (const std::string& path : paths) {
        // Only pictures, as the Insert dialog offers them.
        if (!session_.isListOfLists() && !show::PictureTest::Accepts(path))
            continue;
        // Past the last row there is no entry to insert before, so -1 is passed: in a list of 5, a
        // drop at 5 gives -1, and so does the next file at 6 of 6.
        if (InsertOne(path, at < session_.count() ? at : -1)) {
            ++at;
            any = true;
        }
    }
    // The first inserted file is at the target row and gets selected. If nothing was taken, the
    // list box keeps its selection.
    if (any)
        Refill(target);
}

} // namespace authoring
