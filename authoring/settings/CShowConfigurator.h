#pragma once
// "Picture Show Settings": the sheet in which every setting of a show is
// edited. The caller builds it, fills it from a record, runs it, and stores
// into the record when it ended with OK.

#include "authoring/core/ShowSettingsForm.h"
#include "authoring/shared/AuthoringServices.h"

#include <QDialog>

#include <array>

class QPushButton;
class QTabWidget;

namespace authoring {

class SettingsPage;

class CShowConfigurator final : public QDialog {
    Q_OBJECT

public:
    /// The pages in the order the sheet shows them.
    enum Page {
        kPlayerWindow,
        kShowControls,
        kImageSource,
        kInfoWindow,
        kBackgroundSound,
        kTransitions
    };
    static constexpr int kPageCount = 6;
    static constexpr int kOk = 1;
    static constexpr int kCancel = 2;
    static constexpr int kHelp = 9;
    static constexpr const char* kHelpTopic = "montarra.htm";

    CShowConfigurator(QWidget* parent, const AuthoringServices& services, int firstPage = 0);
    ~CShowConfigurator() override;

    /// Takes the snapshot and the working values from `record`.
    void Fill(const show::CShowParam& record);
    /// Runs the sheet modally from its first page; QDialog::Accepted after OK.
    int Run();
    /// Shows the sheet without waiting, as Run opens it (tests drive it so).
    void Open();
    /// Writes the working values into `record`; true when the show changed.
    /// Only after OK.
    bool Store(show::CShowParam& record);

    const ShowSettingsForm& form() const { return form_; }
    SettingsPage* page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
    QTabWidget* tabs() const { return tabs_; }
    QPushButton* button(int id) const;

    void accept() override;
    /// Cancel, Escape and the close button: changes are discarded only after
    /// the user says so.
    void reject() override;
    /// Whether the pages hold values that differ from the show's.
    bool HasChanges() const;

private:
    void SelectFirstPage();
    void OnPageChanged(int index);
    void UpdateHelp();

    const AuthoringServices& services_;
    int firstPage_;
    ShowSettingsForm form_;
    std::array<SettingsPage*, kPageCount> pages_{};
    std::array<bool, kPageCount> visited_{};
    QTabWidget* tabs_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* help_;
    int current_ = 0;
};

/// How a run of the sheet ended.
struct SettingsSheetOutcome {
    bool accepted = false; ///< OK: the record now holds the sheet's values
    bool changed = false;  ///< the record differs from before (its modified flag says the same)
    /// The command the main window is to receive now: Save As (57604) after
    /// every OK, changed or not; 0 after Cancel.
    int commandToPost = 0;
};

/// The whole sequence for New show and Edit Show Settings: build the sheet on
/// `record`, run it from `firstPage`, and store into `record` after OK.
SettingsSheetOutcome EditShowSettings(QWidget* parent, const AuthoringServices& services,
                                      show::CShowParam& record, int firstPage = 0);

} // namespace authoring
