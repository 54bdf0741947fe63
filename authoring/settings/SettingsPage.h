#pragma once
// One page of the show settings sheet: its controls made from the page's
// dialog-unit table, and the two directions of its data exchange with the
// sheet's working values.

#include "authoring/core/ShowSettingsForm.h"
#include "authoring/shared/AuthoringServices.h"
#include "kit/DialogTemplate.h"

#include <QWidget>

#include <span>

namespace authoring {

class SettingsPage : public QWidget {
    Q_OBJECT

public:
    /// The page size every page of the sheet shares, in dialog units.
    static constexpr QSize kPageSize{350, 210};

    SettingsPage(int dialogId, const QString& caption, bool hasHelp,
                 const AuthoringServices& services, QWidget* parent);

    int dialogId() const { return dialogId_; }
    QString caption() const { return caption_; }
    /// Whether the sheet's Help button serves this page.
    bool hasHelp() const { return hasHelp_; }
    QWidget* Control(int id) const { return controls_.Find(id); }
    template <typename T> T* Get(int id) const { return controls_.Get<T>(id); }

    /// Shows the working values, as the page opens.
    virtual void Load(const ShowSettingsForm& form) = 0;
    /// Takes the controls' values into `form`, field by field. At the first
    /// value out of range it tells the user, puts the caret there and returns
    /// false; the fields before it are taken, the rest keep their values.
    virtual bool Read(ShowSettingsForm& form) = 0;
    /// Read without a word to the user: whether anything changed is all the
    /// caller asks (a value out of range is a change).
    bool ReadQuietly(ShowSettingsForm& form);

protected:
    void BuildControls(std::span<const kit::ControlItem> items);
    /// Reads a whole-number field; false after the range message.
    bool ReadNumber(int id, IntRange range, int& value);
    void SetNumber(int id, int value);
    void SetChecked(int id, bool on);
    bool IsChecked(int id) const;
    /// A check box's state into a 0/1 setting; another value a file held stays
    /// while the box shows it unchanged.
    void ReadCheck(int id, int& value) const;
    void SetText(int id, const std::string& showText);
    std::string Text(int id) const;
    void SetPath(int id, const std::string& path);
    std::string Path(int id) const;
    void Enable(std::initializer_list<int> ids, bool on);

    const kit::DialogControls& controls() const { return controls_; }
    const kit::DialogUnits& units() const { return units_; }
    const AuthoringServices& services() const { return services_; }
    kit::Messages& messages() const;

private:
    int dialogId_;
    QString caption_;
    bool hasHelp_;
    const AuthoringServices& services_;
    kit::DialogUnits units_;
    kit::DialogControls controls_;
    bool quiet_ = false;
};

} // namespace authoring
