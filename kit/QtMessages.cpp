#include "kit/QtMessages.h"

#include "kit/QtText.h"

#include <QMessageBox>
#include <QPushButton>

namespace kit {
namespace {

/// Message texts carry file names and text from shows: a box left to guess
/// the format would show a name like "<h2>...</h2><a href=...>" as a heading
/// and a live link. Every box shows its text as it is.
void ShowAsPlainText(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
}

QMessageBox::Icon ToQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    // Reached for None, and for a value outside the enumerators.
    return QMessageBox::NoIcon;
}

} // namespace

QtMessages::QtMessages(QWidget* parent, std::string caption)
    : parent_(parent), defaultCaption_(std::move(caption)) {}

void QtMessages::ShowOk(const std::string& text, MessageIcon icon, const std::string& caption) {
    QMessageBox box(ToQt(icon), FromShowText(caption.empty() ? defaultCaption_ : caption),
                    FromShowText(text), QMessageBox::Ok, parent_);
    ShowAsPlainText(box);
    box.exec();
}

bool QtMessages::AskYesNo(const std::string& text, MessageIcon icon, const std::string& caption) {
    QMessageBox box(ToQt(icon), FromShowText(caption.empty() ? defaultCaption_ : caption),
                    FromShowText(text), QMessageBox::Yes | QMessageBox::No, parent_);
    ShowAsPlainText(box);
    return box.exec() == QMessageBox::Yes;
}

bool QtMessages::AskOkCancel(const std::string& text, MessageIcon icon,
                             const std::string& caption) {
    QMessageBox box(ToQt(icon), FromShowText(caption.empty() ? defaultCaption_ : caption),
                    FromShowText(text), QMessageBox::Ok | QMessageBox::Cancel, parent_);
    ShowAsPlainText(box);
    return box.exec() == QMessageBox::Ok;
}

Answer QtMessages::AskYesNoCancel(const std::string& text, MessageIcon icon,
                                  const std::string& caption) {
    QMessageBox box(ToQt(icon), FromShowText(caption.empty() ? defaultCaption_ : caption),
                    FromShowText(text), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    parent_);
    ShowAsPlainText(box);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Escape and the close button leave the choice to the user: nothing happens.
        return Answer::Cancel;
    }
}

bool QtMessages::AskYesNoDefaultNo(const std::string& text, MessageIcon icon,
                                   const std::string& caption) {
    QMessageBox box(ToQt(icon), FromShowText(caption.empty() ? defaultCaption_ : caption),
                    FromShowText(text), QMessageBox::Yes | QMessageBox::No, parent_);
    // File names are the show's text: "<b>" in one is shown, not drawn.
    ShowAsPlainText(box);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool QtMessages::AskReplaceOrCancel(const std::string& text, MessageIcon icon,
                                    const std::string& caption) {
    QMessageBox box(ToQt(icon), FromShowText(caption.empty() ? defaultCaption_ : caption),
                    FromShowText(text), QMessageBox::NoButton, parent_);
    ShowAsPlainText(box);
    QPushButton* replace = box.addButton(QStringLiteral("&Replace"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == replace;
}

int QtMessages::ShowWithChoices(const std::string& text, MessageIcon icon,
                                const std::vector<std::string>& choices,
                                const std::string& caption) {
    QMessageBox box(ToQt(icon), FromShowText(caption.empty() ? defaultCaption_ : caption),
                    FromShowText(text), QMessageBox::Close, parent_);
    ShowAsPlainText(box);
    std::vector<QAbstractButton*> buttons;
    for (const std::string& choice : choices)
        buttons.push_back(box.addButton(QString::fromStdString(choice), QMessageBox::ActionRole));
    if (!buttons.empty())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    box.setEscapeButton(QMessageBox::Close);
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i])
            return static_cast<int>(i);
    return -1;
}

} // namespace kit
