#pragma once
// Builds a dialog's controls from its table in dialog units, the way the
// templates of the system's dialogs list them, and finds them again by their
// control numbers.

#include "kit/DialogUnits.h"

#include <QString>

#include <span>

class QButtonGroup;
class QWidget;

namespace kit {

enum class ControlKind {
    Text,    ///< static text; wraps when taller than one line
    Group,   ///< group frame with its caption
    Edit,    ///< one-line edit field
    Number,  ///< edit field that takes digits only
    Button,  ///< push button
    Check,   ///< check box
    Radio,   ///< radio button; one group runs from a first one to the next first one
    Picture, ///< static picture; the dialog sets its pixmap
};

struct ControlItem {
    ControlKind kind;
    int id;             ///< 0 for controls the code never addresses
    const char* text;   ///< UTF-8
    int x, y, cx, cy;   ///< dialog units
    int buddy = 0;      ///< Text: the control it names for the keyboard and screen readers
    bool group = false; ///< Radio: the first of a new group
};

/// The controls made from one table, addressed by control number.
class DialogControls {
public:
    /// Makes every control of `items` as a child of `parent`, each carrying
    /// its number (kit::SetControlId, and as its object name).
    void Build(QWidget* parent, std::span<const ControlItem> items, const DialogUnits& units);

    QWidget* Find(int id) const;
    template <typename T> T* Get(int id) const { return qobject_cast<T*>(Find(id)); }
    /// The button group a radio button belongs to.
    QButtonGroup* GroupOf(int radioId) const;

private:
    QWidget* parent_ = nullptr;
};

/// The object name a control gets from its number.
QString ControlName(int id);

} // namespace kit
