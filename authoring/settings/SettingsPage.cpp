/*
 * Gives the pages their shared controls, access to them by id, and number checks. A derived page
 * calls BuildControls in its constructor before any helper that takes an id, because the helpers
 * look ids up in controls_ and use the result directly. Warnings go through messages(), which
 * quiet_ can mute.
 */
#include "authoring/settings/SettingsPage.h"

#include "kit/QtText.h"
#include "kit/core/NumberText.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace authoring {

SettingsPage::SettingsPage(int dialogId, const QString& caption, bool hasHelp,
                           const AuthoringServices& services, QWidget* parent)
    : QWidget(parent), dialogId_(dialogId), caption_(caption), hasHelp_(hasHelp),
      services_(services), units_(kit::DialogFont()) {
    setObjectName(QString::number(dialogId));
    setFont(kit::DialogFont());
    setFixedSize(units_.ToPixels(kPageSize));
}

void SettingsPage::BuildControls(std::span<const kit::ControlItem> items) {
    controls_.Build(this, items, units_);
}

// The silent object is static, so the returned reference stays valid after the call.
kit::Messages& SettingsPage::messages() const {
    static kit::SilentMessages silent;
    return services_.messages && !quiet_ ? *services_.messages : silent;
}

bool SettingsPage::ReadQuietly(ShowSettingsForm& form) {
    // This is the page's ordinary Read; only what it sends through messages() is dropped, and form
    // still receives the values.
    quiet_ = true;
    const bool read = Read(form);
    quiet_ = false;
    return read;
}

bool SettingsPage::ReadNumber(int id, IntRange range, int& value) {
    auto* edit = Get<QLineEdit>(id);
    const std::optional<int> number =
        kit::ParseIntInRange(edit->text().toStdString(), range.min, range.max);
    if (!number) {
        messages().ShowOk(RangeMessage(range), kit::MessageIcon::Warning);
        // Disabled fields are checked too; the caret can only go to an enabled one.
        if (edit->isEnabled()) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
        return false;
    }
    // Written only on success, so a failed read leaves the caller's number alone.
    value = *number;
    return true;
}

void SettingsPage::SetNumber(int id, int value) {
    Get<QLineEdit>(id)->setText(QString::number(value));
}

void SettingsPage::SetChecked(int id, bool on) {
    Get<QAbstractButton>(id)->setChecked(on);
}

bool SettingsPage::IsChecked(int id) const {
    return Get<QAbstractButton>(id)->isChecked();
}

void SettingsPage::ReadCheck(int id, int& value) const {
    // A 5 from a file stays 5 while the box is checked and becomes 0 once it is cleared; 0 becomes
    // 1 when it is checked.
    if ((value != 0) != IsChecked(id))
        value = IsChecked(id) ? 1 : 0;
}

void SettingsPage::SetText(int id, const std::string& showText) {
    Get<QLineEdit>(id)->setText(kit::FromShowText(showText));
}

std::string SettingsPage::Text(int id) const {
    return kit::ToShowText(Get<QLineEdit>(id)->text());
}

// Paths have their own conversion, apart from SetText, so a field set here is to be read with
// Path.
void SettingsPage::SetPath(int id, const std::string& path) {
    Get<QLineEdit>(id)->setText(kit::FromNativePath(path));
}

std::string SettingsPage::Path(int id) const {
    return kit::ToNativePathBytes(Get<QLineEdit>(id)->text());
}

void SettingsPage::Enable(std::initializer_list<int> ids, bool on) {
    for (int id : ids)
        Control(id)->setEnabled(on);
}

} // namespace authoring
