/*
 * Gives the wizard pages their common frame and the helpers they build themselves with. The
 * constructor sets font, picture and heading; derived constructors then add controls at positions
 * in dialog units. Controls made with a number are registered under it, which is how Control finds
 * them later. ReadNumber serves the pages' store step by checking an edit and, on failure, leading
 * the user back to it.
 */
#include "authoring/wizard/WizardSheetPage.h"

#include "authoring/core/WizardStrings.h"
#include "authoring/wizard/CFontStatic.h"
#include "kit/ControlIds.h"
#include "kit/core/Messages.h"
#include "kit/core/NumberText.h"
#include "picture/CPicture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace authoring {

// du_ is built from the same font that is set on the page, so positions given in dialog units
// scale with the text drawn in them.
WizardSheetPage::WizardSheetPage(WizardContext& context, int dialogId, const QString& caption,
                                 const QString& heading, QWidget* parent)
    : QWidget(parent), context_(context), state_(context.state), du_(kit::DialogFont()),
      dialogId_(dialogId), caption_(caption) {
    setFont(kit::DialogFont());
    setAccessibleName(caption);
    auto* picture = new QLabel(this);
    picture->setGeometry(Du(4, 28, 63, 90));
    picture->setPixmap(QPixmap(picture::CPicture::ResourcePath(kPictureId, "BITMAP")));
    picture->setScaledContents(true);
    picture->setAccessibleName("Show wizard");
    kit::SetControlId(picture, kPictureId);
    auto* title = CFontStatic::Heading(heading, this);
    title->setGeometry(Du(4, 4, 292, 16));
    kit::SetControlId(title, kHeadingId);
}

QWidget* WizardSheetPage::Control(int id) const {
    return kit::FindControl(this, id);
}

QLabel* WizardSheetPage::AddText(const QString& text, QRect rect) {
    auto* label = new QLabel(text, this);
    // Paths and copy summaries land here: shown as written, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(rect);
    return label;
}

void WizardSheetPage::AddParagraphs(std::initializer_list<Paragraph> paragraphs) {
    for (const Paragraph& p : paragraphs)
        AddText(p.text, Du(76, p.y, 216, p.height));
}

QRadioButton* WizardSheetPage::AddRadio(int id, const QString& text, QRect rect) {
    auto* radio = new QRadioButton(text, this);
    radio->setGeometry(rect);
    kit::SetControlId(radio, id);
    return radio;
}

QCheckBox* WizardSheetPage::AddCheck(int id, const QString& text, QRect rect) {
    auto* check = new QCheckBox(text, this);
    check->setGeometry(rect);
    kit::SetControlId(check, id);
    return check;
}

QPushButton* WizardSheetPage::AddButton(int id, const QString& text, QRect rect) {
    auto* button = new QPushButton(text, this);
    button->setGeometry(rect);
    // Inside a QDialog push buttons are auto-default, so Enter in an edit could press a button
    // such as Browse; this turns that off.
    button->setAutoDefault(false);
    kit::SetControlId(button, id);
    return button;
}

// The label may be null, and the caller then names the edit itself, as the image source page does.
// With a buddy, the & in a label such as "Window &Width" becomes a shortcut that moves the focus
// to the edit.
QLineEdit* WizardSheetPage::AddEdit(int id, QRect rect, QLabel* label, int maxLength) {
    auto* edit = new QLineEdit(this);
    edit->setGeometry(rect);
    edit->setMaxLength(maxLength);
    if (label)
        label->setBuddy(edit);
    kit::SetControlId(edit, id);
    return edit;
}

// Typing is limited to five digits without a sign, so at most 99999. An empty edit and numbers out
// of range still get through, so the value has to be read with ReadNumber.
QLineEdit* WizardSheetPage::AddNumberEdit(int id, QRect rect, QLabel* label) {
    QLineEdit* edit = AddEdit(id, rect, label, 5);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    return edit;
}

// On failure value is left untouched, so callers may use it only after a true result.
bool WizardSheetPage::ReadNumber(QLineEdit* edit, int min, int max, int& value) {
    if (const auto number = kit::ParseIntInRange(edit->text().toStdString(), min, max)) {
        value = *number;
        return true;
    }
    // The message text takes two integers, filled in the order min, max.
    Messages().ShowOk(kit::Printf(Text(wizard_string::kIntegerRange).c_str(), min, max),
                      kit::MessageIcon::Warning);
    // The edit may be disabled, as on the window size page while a percentage is chosen. A
    // disabled widget cannot take the focus, so it is enabled first; otherwise the user could not
    // correct the number.
    edit->setEnabled(true);
    edit->setFocus();
    edit->selectAll();
    return false;
}

} // namespace authoring
