#include "authoring/edit/CPageEditSequence.h"

#include "authoring/edit/BitmapButton.h"
#include "authoring/edit/EditMessages.h"
#include "kit/DialogUnits.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "show/PictureTest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
}

void CPageEditSequence::SelectionChanged(int index) {
    const QString position = QString::number(index + 1);
    position_->setText(position);
    newPosition_->setText(position);
}

void CPageEditSequence::OnMoveUp() {
    if (const std::optional<int> next = session_.MoveUp(selected()))
        Refill(*next);
}

void CPageEditSequence::OnMoveDown() {
    if (const std::optional<int> next = session_.MoveDown(selected()))
        Refill(*next);
}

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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<int> next = session_.Remove(selected());
    QApplication::restoreOverrideCursor();
    if (next)
        Refill(*next);
}

void CPageEditSequence::OnInsert() {
    StorePending();
    const std::string current = kit::CurrentDirectory();
    const std::string chosen =
        services_.dialogs->ChooseOpenFile(this, show::PictureTest::kFilter, session_.listFolder());
    kit::SetCurrentDirectory(current);
    if (chosen.empty())
        return;
    const int before = selected();
    switch (session_.Insert(chosen, before)) {
    case EditShowSession::Insertion::Refused:
        ShowOutsideListFolder(*services_.messages);
        return;
    case EditShowSession::Insertion::InsertedAskPassword:
        if (const std::optional<std::string> password = services_.dialogs->AskPassword(this))
            session_.SetPassword(*password);
        break;
    case EditShowSession::Insertion::Inserted:
        break;
    }
    Refill(before >= 0 ? before : 0);
}

} // namespace authoring
