#pragma once
// A wizard on scripted services: choosers answer from queues, test plays,
// list builds and shell requests are recorded.

#include "authoring/wizard/CProjWizard.h"
#include "authoring/wizard/QuickInfoPanel.h"
#include "kit/ControlIds.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedAuthoringDialogs.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wizard_test {

using testing_support::RecordingShell;
using Chooser = testing_support::ScriptedAuthoringDialogs::Chooser;

// Made first, so the application exists before any widget.
struct AppStart {
    explicit AppStart(bool onScreen) { testing_support::TestApp(onScreen); }
};

// The base is built before the members, which puts the application first. The wizard is the last
// member and so is destroyed first, while the services it was given still exist. The services hold
// pointers into this object, so it must not move.
struct WizardFixture : AppStart {
    testing_support::TempDir dir;
    testing_support::ScriptedMessages messages;
    testing_support::ScriptedAuthoringDialogs dialogs;
    RecordingShell shell;
    authoring::AuthoringServices services;
    show::CShowParam record;
    std::vector<show::CShowParam> testPlays;
    std::vector<std::string> testPlayFolders;
    std::vector<std::string> builderFolders;
    // The answer of the list builder. It starts without a value, which stands for no list being
    // built.
    std::optional<std::string> builtList;
    std::vector<std::string> editedLists; ///< each opening of the editing sheet
    // Uses `dir` in its initializer, so `dir` has to be declared above it.
    std::string programFolder = dir.MakeFolder("bin");
    std::unique_ptr<authoring::CProjWizard> wizard;

    /// `onScreen`: on the X server of the end-to-end tests.
    explicit WizardFixture(bool onScreen = false) : AppStart(onScreen) {
        services.messages = &messages;
        services.dialogs = &dialogs;
        services.shell = &shell;
        services.runShow = [this](show::CShowParam& settings, const std::string& folder) {
            // Stores a copy, so later changes to the settings do not alter what was recorded.
            testPlays.push_back(settings);
            testPlayFolders.push_back(folder);
        };
        services.buildImageList = [this](QWidget*, const std::string& start) {
            builderFolders.push_back(start);
            return builtList;
        };
        // Reports success without touching the list file.
        services.editImageList = [this](QWidget*, const std::string& list, const std::string&,
                                        const std::string&) {
            editedLists.push_back(list);
            return true;
        };
    }

    void Open(const std::string& startFolder) {
        wizard =
            std::make_unique<authoring::CProjWizard>(startFolder, record, services, programFolder);
        wizard->show();
    }
    authoring::WizardPage Current() const { return wizard->CurrentPage(); }
    QWidget* On(authoring::WizardPage page, int id) const {
        return wizard->Page(page)->Control(id);
    }
    void Press(int button) { QTest::mouseClick(wizard->Button(button), Qt::LeftButton); }
    void Next() { Press(authoring::CProjWizard::kNext); }
    void Back() { Press(authoring::CProjWizard::kBack); }
    void Finish() { Press(authoring::CProjWizard::kFinish); }
    void Click(authoring::WizardPage page, int id) {
        QWidget* control = On(page, id);
        // Clicks near the left edge, at half height. A check box or radio button reacts over its
        // mark and label, and the middle of a wide control may lie beyond them.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    }
    // Empties the field and types with key events, so the wizard sees the edits a user would make.
    // The control must be a QLineEdit, as the cast is not checked. An empty text just clears the
    // field.
    void Type(authoring::WizardPage page, int id, const std::string& text) {
        auto* edit = qobject_cast<QLineEdit*>(On(page, id));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    std::string FieldText(authoring::WizardPage page, int id) const {
        return qobject_cast<QLineEdit*>(On(page, id))->text().toStdString();
    }
    bool Checked(authoring::WizardPage page, int id) const {
        return qobject_cast<QAbstractButton*>(On(page, id))->isChecked();
    }
    /// The last message shown, and forgets the others.
    std::string LastMessage() {
        // Copies the text before the list is cleared, and gives an empty string if nothing was
        // shown.
        const std::string text = messages.shown.empty() ? "" : messages.shown.back().text;
        messages.shown.clear();
        return text;
    }
};

} // namespace wizard_test
