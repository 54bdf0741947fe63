/*
 * Moves the window settings between the working form and the controls. Load fills the controls and
 * Read takes the values out; in between, the choices live only in the controls, and the clicks
 * wired up in the constructor enable fields or recolour the swatch. Radio buttons are matched to
 * stored numbers by their place in two tables, in both directions. A test play runs Read over a
 * copy of the sheet's form, so it can show choices that aren't stored yet.
 */
#include "authoring/settings/CPageWn.h"

#include "authoring/shared/ColorSwatch.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

namespace authoring {
namespace {

using kit::ControlKind;

// Dialog 154 in dialog units.
constexpr kit::ControlItem kControls[] = {
    {ControlKind::Group, 0, "Player Window Size", 7, 7, 150, 82},
    {ControlKind::Radio, CPageWn::kFull, "100% Full Screen", 15, 21, 134, 10, 0, true},
    {ControlKind::Radio, CPageWn::kNinety, "90% Full Screen", 15, 35, 134, 10},
    {ControlKind::Radio, CPageWn::kEighty, "80% Full Screen", 15, 49, 134, 10},
    {ControlKind::Radio, CPageWn::kPartial, "Partial Screen", 15, 63, 134, 10},
    {ControlKind::Group, 0, "Partial Window Size", 165, 7, 178, 82},
    {ControlKind::Text, 0, "Width (Pixel)", 173, 24, 62, 8, CPageWn::kWidth},
    {ControlKind::Number, CPageWn::kWidth, "", 237, 21, 36, 13},
    {ControlKind::Text, 0, "(min. 380)", 277, 24, 42, 8},
    {ControlKind::Text, 0, "Height (Pixel)", 173, 45, 62, 8, CPageWn::kHeight},
    {ControlKind::Number, CPageWn::kHeight, "", 237, 42, 36, 13},
    {ControlKind::Text, 0, "(min. 260)", 277, 45, 42, 8},
    {ControlKind::Group, 0, "Player Design", 7, 95, 220, 70},
    {ControlKind::Radio, CPageWn::kAnthracite, "anthracite with 3D border", 15, 109, 186, 10, 0,
     true},
    {ControlKind::Radio, CPageWn::kMetallic, "metallic with 3D border", 15, 122, 186, 10},
    {ControlKind::Radio, CPageWn::kSteelBlue, "steel blue with 3D border", 15, 135, 186, 10},
    {ControlKind::Radio, CPageWn::kSimple, "simple design with no border", 15, 148, 186, 10},
    {ControlKind::Button, CPageWn::kBackgroundColor, "Background Color...", 235, 100, 108, 14},
    {ControlKind::Check, CPageWn::kCopyrightOn, "Display copyright on the image:", 7, 173, 220, 10},
    {ControlKind::Edit, CPageWn::kCopyrightText, "", 7, 186, 220, 13},
    {ControlKind::Button, CPageWn::kTestSettings, "Test Settings...", 235, 185, 108, 14},
};

// The size radio buttons by window-size choice, the design buttons by SKIN.
constexpr int kSizeButtons[] = {CPageWn::kFull, CPageWn::kNinety, CPageWn::kEighty,
                                CPageWn::kPartial};
// Skins 0 to 3 follow this order, not the order of the ids: 1069 is skin 0, 1067 skin 1, 1068 skin
// 2 and 1056 skin 3. Reordering the entries would change the design a stored number selects.
constexpr int kDesignButtons[] = {CPageWn::kAnthracite, CPageWn::kMetallic, CPageWn::kSteelBlue,
                                  CPageWn::kSimple};

// Gives the place of a button id in its table, or -1 for an id not in it. A group with no checked
// button reports -1 as its id and so ends up as -1 here too.
int IndexOf(const int (&ids)[4], int id) {
    for (int i = 0; i < 4; ++i) {
        if (ids[i] == id)
            return i;
    }
    return -1;
}

} // namespace

CPageWn::CPageWn(const AuthoringServices& services, QWidget* parent)
    : SettingsPage(kDialogId, QStringLiteral("Player Window"), true, services, parent),
      swatch_(new ColorSwatch(this)) {
    BuildControls(kControls);
    swatch_->setObjectName(kit::ControlName(kSwatch));
    swatch_->setGeometry(units().ToPixels(235, 118, 108, 47));
    swatch_->setAccessibleName(QStringLiteral("Background color"));
    swatch_->setToolTip(QStringLiteral("Background color of the player window"));
    Control(kCopyrightText)->setAccessibleName(QStringLiteral("Copyright text"));

    // idClicked comes from clicks, not from setChecked, so Load has to refresh the dependent
    // fields itself.
    connect(controls().GroupOf(kFull), &QButtonGroup::idClicked, this,
            [this](int) { UpdateSizeFields(); });
    // Picking a design replaces the swatch colour with that design's preset. Load checks a design
    // without this signal, so a show's own colour survives loading.
    connect(controls().GroupOf(kAnthracite), &QButtonGroup::idClicked, this,
            [this](int id) { swatch_->SetColor(DesignPresetColor(IndexOf(kDesignButtons, id))); });
    connect(Get<QAbstractButton>(kCopyrightOn), &QAbstractButton::clicked, this,
            [this] { UpdateCopyrightField(); });
    connect(Get<QAbstractButton>(kBackgroundColor), &QAbstractButton::clicked, this,
            [this] { ChooseBackground(); });
    connect(Get<QAbstractButton>(kTestSettings), &QAbstractButton::clicked, this,
            [this] { TestSettings(); });
}

void CPageWn::Load(const ShowSettingsForm& form) {
    for (int id : kSizeButtons)
        SetChecked(id, false);
    // The enum's number is the place in kSizeButtons, so both must keep the same order.
    if (form.windowSize)
        SetChecked(kSizeButtons[static_cast<int>(*form.windowSize)], true);
    SetNumber(kWidth, form.values.width);
    SetNumber(kHeight, form.values.height);
    const int skin = form.values.skin;
    // The check keeps the table index in bounds; a skin outside 0 to 3 leaves the design buttons
    // as they are.
    if (skin >= 0 && skin < 4)
        SetChecked(kDesignButtons[skin], true);
    swatch_->SetColor(form.values.bgColor);
    SetChecked(kCopyrightOn, form.copyrightOn);
    SetText(kCopyrightText, form.copyrightOn ? form.copyrightText : CopyrightSuggestionForUser());
    Control(kCopyrightOn)->setEnabled(true);
    UpdateSizeFields();
    UpdateCopyrightField();
}

bool CPageWn::Read(ShowSettingsForm& form) {
    // With no size button checked, the choice goes back as empty; Partial Screen, the last entry,
    // gives 3.
    const int size = IndexOf(kSizeButtons, controls().GroupOf(kFull)->checkedId());
    form.windowSize = size < 0 ? std::nullopt : std::optional(static_cast<WindowSize>(size));
    if (!ReadNumber(kWidth, kWidthRange, form.values.width) ||
        !ReadNumber(kHeight, kHeightRange, form.values.height))
        return false;
    const int skin = IndexOf(kDesignButtons, controls().GroupOf(kAnthracite)->checkedId());
    if (skin >= 0)
        form.values.skin = skin;
    SetBackground(form.values, swatch_->Color());
    form.copyrightOn = IsChecked(kCopyrightOn);
    form.copyrightText = Text(kCopyrightText);
    return true;
}

void CPageWn::UpdateSizeFields() {
    Enable({kWidth, kHeight}, IsChecked(kPartial));
}

void CPageWn::UpdateCopyrightField() {
    Enable({kCopyrightText}, IsChecked(kCopyrightOn));
}

void CPageWn::ChooseBackground() {
    if (!services().dialogs)
        return;
    // An empty result leaves the colour alone. A chosen one reaches the form only through Read.
    if (const auto color = services().dialogs->ChooseColor(this, swatch_->Color()))
        swatch_->SetColor(*color);
}

void CPageWn::TestSettings() {
    // The copy keeps the sheet's own form as it was. Pages left earlier have already been read
    // into that form, so their choices take part in the test.
    ShowSettingsForm form = formSource_ ? *formSource_ : ShowSettingsForm();
    // A value out of range has been reported; the test plays what was read.
    Read(form);
    show::CShowParam record = form.TestPlayRecord();
    if (services().runShow)
        services().runShow(record, std::string());
}

} // namespace authoring
