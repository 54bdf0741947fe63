/*
 * Shows the info text of the selected entry in an edit box and stores it in the session when it
 * was changed. LoadFields remembers the text as shown, and StorePending compares against it, so an
 * entry whose text ends up the same is not rewritten.
 */
#include "authoring/edit/CPageEditInfo.h"

#include "kit/DialogUnits.h"
#include "kit/QtText.h"
#include "kit/core/Ascii.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace authoring {

CPageEditInfo::CPageEditInfo(EditShowSession& session, AuthoringServices& services, QWidget* parent)
    : CEditPage(session, services, "Image list (Showlist.txt)", parent) {
    setObjectName(QString::number(kDialogId));
    const kit::DialogUnits& du = units();
    auto* label = new QLabel(QStringLiteral("Image info text:"), this);
    label->setGeometry(du.ToPixels(7, 150, 200, 8));
    info_ = new QPlainTextEdit(this);
    info_->setObjectName(QString::number(kInfoTextId));
    info_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    info_->setTabChangesFocus(true);
    info_->setGeometry(du.ToPixels(7, 160, 287, 40));
    label->setBuddy(info_);
    connect(info_, &QPlainTextEdit::textChanged, this, [this] { edited_ = true; });
}

void CPageEditInfo::LoadFields(const std::string& line) {
    std::string text;
    show::PlayList::InfoTextOf(line, text);
    loaded_ = kit::FromShowText(kit::ReplaceAll(text, "\r\n", "\n"));
    info_->setPlainText(loaded_);
    info_->setEnabled(!session_.isListOfLists());
    // setPlainText may just have emitted textChanged, which sets the flag, so it has to be cleared
    // afterwards.
    edited_ = false;
}

void CPageEditInfo::StorePending() {
    if (!edited_ || shownIndex() < 0)
        return;
    edited_ = false;
    if (info_->toPlainText() == loaded_)
        return;
    // The list keeps line breaks as CR LF, which the file writes as "<BR>".
    const std::string text = kit::ReplaceAll(kit::ToShowText(info_->toPlainText()), "\n", "\r\n");
    session_.StoreInfoText(shownIndex(), text);
    // The stored text is the new base for comparison, so typing more and then taking it back
    // stores nothing.
    loaded_ = info_->toPlainText();
}

} // namespace authoring
