#pragma once
// What every page of the show wizard has: the picture on the left, the
// heading, controls found by their numbers, and the store step that Next and
// Finish run.

#include "authoring/core/WizardState.h"
#include "authoring/shared/AuthoringServices.h"
#include "kit/DialogUnits.h"
#include "kit/core/StringTable.h"

#include <QWidget>

#include <initializer_list>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace authoring {

/// What the pages share during one run of the wizard.
struct WizardContext {
    WizardState& state;
    show::CShowParam& record;
    const AuthoringServices& services;
    std::string programFolder;
    kit::StringTable strings{kit::Program::Montarra};
};

class WizardSheetPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPictureId = 214;
    static constexpr int kHeadingId = 1002;

    WizardSheetPage(WizardContext& context, int dialogId, const QString& caption,
                    const QString& heading, QWidget* parent);

    int DialogId() const { return dialogId_; }
    const QString& Caption() const { return caption_; }
    QWidget* Control(int id) const;

    /// The page has just become the wizard's current page.
    virtual void OnSetActive() {}
    /// Next and Finish: the page's values into the wizard's state; false keeps the page.
    virtual bool Store() { return true; }
    /// Back: most pages keep what was entered without a check.
    virtual bool StoreOnBack() { return true; }

    /// The size of every page in dialog units.
    static QSize PageSize() { return {300, 176}; }

protected:
    QRect Du(int x, int y, int width, int height) const {
        return du_.ToPixels(x, y, width, height);
    }
    QLabel* AddText(const QString& text, QRect rect);
    /// Paragraphs one below the other at x 76, 216 units wide.
    struct Paragraph {
        const char* text;
        int y;
        int height;
    };
    void AddParagraphs(std::initializer_list<Paragraph> paragraphs);
    QRadioButton* AddRadio(int id, const QString& text, QRect rect);
    QCheckBox* AddCheck(int id, const QString& text, QRect rect);
    QPushButton* AddButton(int id, const QString& text, QRect rect);
    /// An edit with its label; the label names the edit for assistive tools.
    QLineEdit* AddEdit(int id, QRect rect, QLabel* label, int maxLength = 32767);
    QLineEdit* AddNumberEdit(int id, QRect rect, QLabel* label);
    /// The number in `edit` when it lies in min..max; otherwise the range
    /// message, the edit selected, and nothing.
    bool ReadNumber(QLineEdit* edit, int min, int max, int& value);
    std::string Text(int stringId) const { return context_.strings.Text(stringId); }
    kit::Messages& Messages() const { return *context_.services.messages; }

    WizardContext& context_;
    WizardState& state_;
    kit::DialogUnits du_;

private:
    int dialogId_;
    QString caption_;
};

} // namespace authoring
