#pragma once
// The show wizard: eight pages that make a show for this PC, a CD or USB
// medium or a web page, from the open show or anew, with the Quick Info
// panel beside them.

#include "authoring/core/WizardFlow.h"
#include "authoring/core/WizardState.h"
#include "authoring/shared/AuthoringServices.h"
#include "authoring/wizard/QuickInfoPanel.h"
#include "authoring/wizard/WizardSheetPage.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace authoring {

/// How a run of the wizard ended.
struct WizardOutcome {
    bool finished = false; ///< Finish, not Cancel
    std::string savedFile; ///< the settings file saved on the last visit of Save; may be empty
};

class CProjWizard final : public QDialog {
    Q_OBJECT

public:
    // The buttons of a wizard sheet, by their usual numbers.
    static constexpr int kBack = 12323, kNext = 12324, kFinish = 12325, kCancel = 2;

    /// `startFolder`: the folder selected in the tree; `record`: the values
    /// the wizard starts from, which a save overwrites (the application
    /// passes a copy of the open show's settings).
    CProjWizard(const std::string& startFolder, show::CShowParam& record,
                const AuthoringServices& services, const std::string& programFolder,
                QWidget* parent = nullptr);
    ~CProjWizard() override;

    WizardState& State() { return state_; }
    WizardPage CurrentPage() const { return current_; }
    WizardSheetPage* Page(WizardPage page) const;
    QWidget* Button(int id) const;
    /// The Quick Info panel while it is open.
    QuickInfoPanel* InfoPanel() const { return info_; }
    WizardOutcome Outcome() const;

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Back();
    void Next();
    void Finish();
    void Activate(WizardPage page);
    void ShowQuickInfo();
    /// The pages after the first, made anew on the state as it stands.
    void MakeLaterPages();
    /// The state from the open show or from the defaults, as the first page chose.
    void StartFrom(bool openShow);

    WizardState state_;
    WizardContext context_;
    show::CShowParam openShow_; ///< the values the wizard was started with
    std::string startFolder_;
    bool fromOpenShow_ = false;
    std::array<WizardSheetPage*, kWizardPageCount> pages_{};
    WizardPage current_ = WizardPage::Use;
    QStackedWidget* stack_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* finish_;
    QPointer<QuickInfoPanel> info_;
    /// The rule and the buttons below the pages, where they sit at the
    /// smallest size; a larger window moves them along its bottom right.
    std::vector<std::pair<QWidget*, QRect>> bottomRow_;
    QSize pageSize_;
    QSize smallest_;
};

/// Runs the wizard modally. The app opens `savedFile` after a Finish that saved one.
WizardOutcome RunProjWizard(QWidget* parent, const std::string& startFolder,
                            show::CShowParam& record, const AuthoringServices& services,
                            const std::string& programFolder);

} // namespace authoring
