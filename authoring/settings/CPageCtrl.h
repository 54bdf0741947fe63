#pragma once
// "Show Controls": timer, title, what happens at the end, error and path
// display, the Print Screen guard and the show password.

#include "authoring/settings/SettingsPage.h"

namespace authoring {

class CPageCtrl final : public SettingsPage {
    Q_OBJECT

public:
    static constexpr int kDialogId = 155;
    static constexpr int kTimer = 1010;
    static constexpr int kSeconds = 1011;
    static constexpr int kTitle = 1101;
    static constexpr int kRepeat = 1013;
    static constexpr int kAutoExit = 1034;
    static constexpr int kAutoClose = 1103;
    static constexpr int kContextMenu = 1054;
    static constexpr int kShowErrors = 1003;
    static constexpr int kShowPath = 1099;
    static constexpr int kPrintGuard = 1070;
    static constexpr int kPassword = 1098;

    CPageCtrl(const AuthoringServices& services, QWidget* parent);

    void Load(const ShowSettingsForm& form) override;
    bool Read(ShowSettingsForm& form) override;

    /// The show password as the page holds it until the sheet reads it.
    const std::string& password() const { return password_; }

private:
    void UpdateSecondsField();
    void EditPassword();

    std::string password_;
};

} // namespace authoring
