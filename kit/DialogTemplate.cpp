#include "kit/DialogTemplate.h"

#include "kit/ControlIds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <utility>
#include <vector>

namespace kit {
namespace {

// Taller than this, a static text is a paragraph and wraps.
constexpr int kOneLineHeight = 10;

QWidget* Make(const ControlItem& item, QWidget* parent, QButtonGroup*& radios) {
    const QString text = QString::fromUtf8(item.text ? item.text : "");
    switch (item.kind) {
    case ControlKind::Text: {
        auto* label = new QLabel(text, parent);
        // Static texts may later hold names from shows and files: never markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(item.cy > kOneLineHeight);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::Group:
        return new QGroupBox(text, parent);
    case ControlKind::Edit:
        return new QLineEdit(text, parent);
    case ControlKind::Number: {
        auto* edit = new QLineEdit(text, parent);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
        return edit;
    }
    case ControlKind::Button:
        return new QPushButton(text, parent);
    case ControlKind::Check:
        return new QCheckBox(text, parent);
    case ControlKind::Radio: {
        auto* radio = new QRadioButton(text, parent);
        if (item.group || !radios) {
            radios = new QButtonGroup(parent);
        }
        radios->addButton(radio, item.id);
        return radio;
    }
    case ControlKind::Picture: {
        auto* picture = new QLabel(parent);
        picture->setAlignment(Qt::AlignCenter);
        return picture;
    }
    }
    return nullptr;
}

} // namespace

QString ControlName(int id) {
    return QString::number(id);
}

void DialogControls::Build(QWidget* parent, std::span<const ControlItem> items,
                           const DialogUnits& units) {
    parent_ = parent;
    QButtonGroup* radios = nullptr;
    // A label may stand before the control it names, so the pairs wait until all controls exist.
    std::vector<std::pair<QLabel*, int>> buddies;
    for (const ControlItem& item : items) {
        QWidget* control = Make(item, parent, radios);
        control->setGeometry(units.ToPixels(item.x, item.y, item.cx, item.cy));
        if (item.id != 0) {
            SetControlId(control, item.id);
            control->setObjectName(ControlName(item.id));
        }
        // Group frames stay behind the controls inside them.
        if (item.kind == ControlKind::Group)
            control->lower();
        if (item.kind == ControlKind::Text && item.buddy != 0)
            buddies.emplace_back(static_cast<QLabel*>(control), item.buddy);
    }
    for (const auto& [label, buddyId] : buddies) {
        // A buddy number that matches no control leaves the label as it is.
        if (QWidget* buddy = Find(buddyId)) {
            label->setBuddy(buddy);
            buddy->setAccessibleName(label->text());
        }
    }
}

QWidget* DialogControls::Find(int id) const {
    if (!parent_)
        return nullptr;
    return FindControl(parent_, id);
}

// Null for an unknown number and for a control that is no radio button, since Get casts by type.
QButtonGroup* DialogControls::GroupOf(int radioId) const {
    auto* radio = Get<QRadioButton>(radioId);
    return radio ? radio->group() : nullptr;
}

} // namespace kit
