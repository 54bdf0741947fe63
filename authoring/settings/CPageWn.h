#pragma once
// "Player Window": the window size, the design and background colour, the
// copyright line, and a test play of the chosen look.

#include "authoring/settings/SettingsPage.h"

namespace authoring {

class ColorSwatch;

class CPageWn final : public SettingsPage {
    Q_OBJECT

public:
    static constexpr int kDialogId = 154;
    static constexpr int kFull = 1005;
    static constexpr int kNinety = 1028;
    static constexpr int kEighty = 1029;
    static constexpr int kPartial = 1006;
    static constexpr int kWidth = 1007;
    static constexpr int kHeight = 1008;
    static constexpr int kAnthracite = 1069;
    static constexpr int kMetallic = 1067;
    static constexpr int kSteelBlue = 1068;
    static constexpr int kSimple = 1056;
    static constexpr int kBackgroundColor = 1009;
    static constexpr int kSwatch = 1027;
    static constexpr int kCopyrightOn = 1065;
    static constexpr int kCopyrightText = 1066;
    static constexpr int kTestSettings = 1071;

    CPageWn(const AuthoringServices& services, QWidget* parent);

    void Load(const ShowSettingsForm& form) override;
    bool Read(ShowSettingsForm& form) override;

    ColorSwatch* swatch() const { return swatch_; }
    /// The sheet's working values, which a test play reads this page over.
    void SetWorkingValues(const ShowSettingsForm* form) { formSource_ = form; }

private:
    void UpdateSizeFields();
    void UpdateCopyrightField();
    void ChooseBackground();
    void TestSettings();

    ColorSwatch* swatch_;
    const ShowSettingsForm* formSource_ = nullptr;
};

} // namespace authoring
