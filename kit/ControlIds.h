#pragma once
// Controls carry the numbers their dialog templates give them, so windows and
// tests find them by number as the templates name them.

class QWidget;

namespace kit {

void SetControlId(QWidget* control, int id);
/// The first child of `root` with number `id`; null when there is none.
QWidget* FindControl(const QWidget* root, int id);

} // namespace kit
