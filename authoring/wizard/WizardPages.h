#pragma once
// The eight pages of the show wizard, in the order they are visited.

#include "authoring/wizard/WizardSheetPage.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QScrollArea;

namespace authoring {

class ColorSwatch;

class CWizard_Use final : public WizardSheetPage {
    Q_OBJECT
public:
    static constexpr int kPc = 1003, kCd = 1004, kWeb = 1005;
    /// Offered when a show is open: a medium of it, or a new show.
    static constexpr int kOpenShow = 1006, kNewShow = 1007;
    CWizard_Use(WizardContext& context, QWidget* parent);
    bool Store() override;
    /// Whether the pages start from the open show (false without one).
    bool FromOpenShow() const;

private:
    QRadioButton* pc_;
    QRadioButton* cd_;
    QRadioButton* web_;
    QRadioButton* openShow_ = nullptr;
    QRadioButton* newShow_ = nullptr;
};

class CWizard_Projekt final : public WizardSheetPage {
    Q_OBJECT
public:
    // Control numbers need to be unique only within one page, because Control searches from the
    // page it is called on. 1005 is kBrowse here and kWeb on CWizard_Use.
    static constexpr int kFolder = 1038, kBrowse = 1005;
    static constexpr int kMaxFolder = 200;
    CWizard_Projekt(WizardContext& context, QWidget* parent);
    void OnSetActive() override;
    bool Store() override;

private:
    void Browse();
    QLineEdit* folder_;
};

// The answer about existing files is remembered as a folder path instead of a plain flag, so an
// answer given for one folder can be told from a folder chosen later.
class CWizard_Autoplay final : public WizardSheetPage {
    Q_OBJECT
public:
    static constexpr int kAutorun = 1040;
    CWizard_Autoplay(WizardContext& context, QWidget* parent);
    void OnSetActive() override;
    bool Store() override;

private:
    void Clicked();
    /// Asks about each autorun file the project folder already has; false
    /// (the check cleared) on a No.
    bool MayReplaceAutorunFiles();
    QCheckBox* autorun_;
    /// The project folder the last answer was given for.
    std::string answeredFor_;
};

class CWizard_Window final : public WizardSheetPage {
    Q_OBJECT
public:
    static constexpr int kFull100 = 1005, kFull90 = 1006, kFull80 = 1007, kOwnSize = 1008;
    static constexpr int kWidth = 1035, kHeight = 1010;
    CWizard_Window(WizardContext& context, QWidget* parent);
    bool Store() override;
    // Back runs the full Store here, so a false result applies to Back as it does to Next, where
    // the base class would answer true.
    bool StoreOnBack() override { return Store(); }

private:
    void EnableSize(bool on);
    // One entry for each of the four numbers kFull100 to kOwnSize; another choice needs a longer
    // array too.
    QRadioButton* choices_[4];
    QLineEdit* width_;
    QLineEdit* height_;
};

class CWizard_Bg final : public WizardSheetPage {
    Q_OBJECT
public:
    // These numbers are neither consecutive nor sorted, so an index has to come from the array and
    // not from subtracting the first number: 1069 is index 0, 1067 is index 1 and 1056 is index 3.
    static constexpr int kDesigns[4] = {1069, 1067, 1068, 1056};
    static constexpr int kColorButton = 1011, kSwatch = 1027, kTest = 1071;
    CWizard_Bg(WizardContext& context, QWidget* parent);
    bool Store() override;
    // Reads the page's own member, so it does not depend on Store having run; the member starts at
    // 0.
    std::uint32_t Color() const { return color_; }

private:
    int Design() const;
    void ChooseColor();
    void TestSettings();
    QRadioButton* designs_[4];
    ColorSwatch* swatch_;
    std::uint32_t color_ = 0;
};

class CWizard_Ctrl final : public WizardSheetPage {
    Q_OBJECT
public:
    static constexpr int kTimer = 1010, kSeconds = 1011, kRepeat = 1013, kAutoExit = 1034;
    CWizard_Ctrl(WizardContext& context, QWidget* parent);
    bool Store() override;

private:
    QCheckBox* timer_;
    QLineEdit* seconds_;
    QCheckBox* repeat_;
    QCheckBox* autoExit_;
};

class CWizard_Src final : public WizardSheetPage {
    Q_OBJECT
public:
    static constexpr int kUseFolder = 1016, kUseList = 1006;
    static constexpr int kFolder = 1018, kBrowseFolder = 1036, kSubfolders = 1074;
    static constexpr int kList = 1019, kBrowseList = 1001, kCreateList = 1030, kEditList = 1031;
    CWizard_Src(WizardContext& context, QWidget* parent);
    void OnSetActive() override;
    bool Store() override;

private:
    void EnableGroups();
    void BrowseFolder();
    void BrowseList();
    void CreateList();
    void EditList();
    bool opened_ = false;
    QRadioButton* useFolder_;
    QRadioButton* useList_;
    QLineEdit* folder_;
    QCheckBox* subfolders_;
    QLineEdit* list_;
};

class CWizard_Save final : public WizardSheetPage {
    Q_OBJECT
public:
    static constexpr int kPc = 1003, kPcSave = 1043, kCd = 1004, kCdSave = 1001;
    static constexpr int kShowCheck = 1044, kListCheck = 1046, kAutoPlayCheck = 1040,
                         kPlayerCheck = 1051;
    static constexpr int kShowField = 1045, kListField = 1019, kAutoPlayField = 1049,
                         kPlayerField = 1050;
    /// What the last CD or USB save made: the medium's size and the systems
    /// it plays on first, then what was copied; it scrolls when it is long.
    static constexpr int kCdResult = 1052;
    CWizard_Save(WizardContext& context, QWidget* parent);
    void OnSetActive() override;
    bool Store() override;
    bool Saved() const { return saved_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool SavePc();
    bool SaveCd();
    /// Whether `settingsFile` may be written: asked, naming what it holds,
    /// when it exists.
    bool MayReplace(const std::string& settingsFile);
    bool Write(const std::string& settingsFile);
    bool saved_ = false;
    QRadioButton* pc_;
    QRadioButton* cd_;
    QCheckBox* checks_[4];
    QLineEdit* fields_[4];
    QLabel* cdResult_;
    QScrollArea* cdResultArea_;
};

} // namespace authoring
