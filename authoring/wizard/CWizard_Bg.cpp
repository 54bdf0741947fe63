/*
 * Lets the user pick one of four designs and a background colour, which waits in color_ until
 * Store writes both to the state. A click on a design also loads that design's own colour, so a
 * colour chosen by hand lasts until the next such click. The test button plays with the choices on
 * the page, stored or not.
 */
#include "authoring/wizard/WizardPages.h"

#include "authoring/core/DesignPresets.h"
#include "authoring/shared/ColorSwatch.h"
#include "kit/ControlIds.h"

#include <QPushButton>
#include <QRadioButton>

namespace authoring {

CWizard_Bg::CWizard_Bg(WizardContext& context, QWidget* parent)
    : WizardSheetPage(context, 150, "Player Window", "Define Design of Player Window", parent) {
    const char* texts[4] = {"anthracite with 3D border", "metallic with 3D border",
                            "steel blue with 3D border", "simple design with no border"};
    for (int i = 0; i < 4; ++i) {
        designs_[i] = AddRadio(kDesigns[i], texts[i], Du(86, 28 + 14 * i, 200, 10));
        // swatch_ is created further down; the handler can use it because clicks arrive only after
        // the constructor is done.
        connect(designs_[i], &QRadioButton::clicked, this, [this, i] {
            color_ = DesignPresetColor(i);
            swatch_->SetColor(color_);
        });
    }
    // A design outside 0..3, such as 7, selects the first. Checking in code emits no clicked, so
    // the stored colour is not replaced by the preset.
    designs_[state_.design >= 0 && state_.design < 4 ? state_.design : 0]->setChecked(true);

    AddText("Select background color", Du(86, 90, 200, 8));
    QPushButton* choose = AddButton(kColorButton, "Background &Color...", Du(86, 101, 90, 14));
    swatch_ = new ColorSwatch(this);
    swatch_->setGeometry(Du(182, 101, 40, 14));
    kit::SetControlId(swatch_, kSwatch);
    color_ = state_.backgroundColor;
    swatch_->SetColor(color_);
    QPushButton* test = AddButton(kTest, "&Test Settings...", Du(86, 134, 90, 14));
    connect(choose, &QPushButton::clicked, this, &CWizard_Bg::ChooseColor);
    connect(test, &QPushButton::clicked, this, &CWizard_Bg::TestSettings);
}

int CWizard_Bg::Design() const {
    for (int i = 0; i < 4; ++i) {
        if (designs_[i]->isChecked())
            return i;
    }
    return 0;
}

void CWizard_Bg::ChooseColor() {
    // An empty result keeps the present colour.
    if (const auto chosen = context_.services.dialogs->ChooseColor(this, color_)) {
        color_ = *chosen;
        swatch_->SetColor(color_);
    }
}

void CWizard_Bg::TestSettings() {
    // The callback is optional; without it the button does nothing.
    if (!context_.services.runShow)
        return;
    show::CShowParam record = TestPlaySettings(Design(), color_);
    context_.services.runShow(record, std::string());
}

bool CWizard_Bg::Store() {
    state_.backgroundColor = color_;
    state_.design = Design();
    return true;
}

} // namespace authoring
