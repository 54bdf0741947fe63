#pragma once
// "Infotext-Window": the size the info text window opens with and when it
// opens and pauses the show.

#include "authoring/settings/SettingsPage.h"

namespace authoring {

class CInfoWnPage final : public SettingsPage {
    Q_OBJECT

public:
    static constexpr int kDialogId = 249;
    static constexpr int kWidth = 1007;
    static constexpr int kHeight = 1008;
    static constexpr int kAutoOpen = 1097;
    static constexpr int kPauseTimer = 1102;
    static constexpr int kBitmapId = 189;

    CInfoWnPage(const AuthoringServices& services, QWidget* parent);

    void Load(const ShowSettingsForm& form) override;
    bool Read(ShowSettingsForm& form) override;
};

} // namespace authoring
