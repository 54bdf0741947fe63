/*
 * Keeps each control's number in a dynamic property on the widget itself and finds a control by
 * searching all descendants of the root.
 */
#include "kit/ControlIds.h"

#include <QVariant>
#include <QWidget>

namespace kit {
namespace {
constexpr const char* kProperty = "controlId";
}

void SetControlId(QWidget* control, int id) {
    control->setProperty(kProperty, id);
}

QWidget* FindControl(const QWidget* root, int id) {
    for (QWidget* child : root->findChildren<QWidget*>()) {
        // A widget without the property reads as 0, so a search for 0 finds an unnumbered one.
        if (child->property(kProperty).toInt() == id)
            return child;
    }
    return nullptr;
}

} // namespace kit
