#pragma once
// The settings sheet on scripted services, and input given the way a user
// gives it: clicks and keys through the sheet's window, so focus routing and
// the controls' own handling apply.

#include "authoring/settings/CPageCtrl.h"
#include "authoring/settings/CPageSrc.h"
#include "authoring/settings/CPageWn.h"
#include "authoring/settings/CShowConfigurator.h"
#include "tests/support/QtTestApp.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedAuthoringDialogs.h"
#include "tests/support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace settings_test {

struct TestPlay {
    show::CShowParam settings;
    std::string showFolder;
};

class SheetFixture : public ::testing::Test, public testing_support::WithTestApp {
public:
    SheetFixture() {
        services.messages = &messages;
        services.dialogs = &dialogs;
        services.shell = &shell;
        services.runShow = [this](show::CShowParam& settings, const std::string& folder) {
            plays.push_back({settings, folder});
        };
        services.buildImageList =
            [this](QWidget*, const std::string& startFolder) -> std::optional<std::string> {
            builderStarts.push_back(startFolder);
            return builtList;
        };
        services.showHelp = [this](const std::string& topic) { helpTopics.push_back(topic); };
        services.editImageList = [this](QWidget*, const std::string& list,
                                        const std::string& folder, const std::string& password) {
            listEdits.push_back({list, folder, password});
            return true;
        };
    }

    /// A record as a show read from /shows/demo/show.ini has it.
    static show::CShowParam ShowRecord() {
        show::CShowParam record;
        record.showFolder = "/shows/demo";
        record.imageInfo = "/shows/demo";
        record.imageInfoType = 1;
        record.loaded = true;
        record.modified = false;
        return record;
    }

    /// Builds the sheet on `record` and opens it on `firstPage`, ready for input.
    authoring::CShowConfigurator& OpenSheet(const show::CShowParam& record, int firstPage = 0) {
        sheet = std::make_unique<authoring::CShowConfigurator>(nullptr, services, firstPage);
        sheet->Fill(record);
        sheet->Open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        sheet->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet.get()));
        return *sheet;
    }

    template <typename T = QWidget> T* Control(int page, int id) {
        return sheet->page(page)->Get<T>(id);
    }

    /// A left click on `widget`, given to the sheet's window.
    void Click(QWidget* widget) {
        ASSERT_TRUE(widget);
        ASSERT_TRUE(widget->isVisible());
        // Check boxes and radio buttons take clicks on their mark and text only.
        const bool marked = qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget);
        const QPoint at =
            marked ? QPoint(widget->height() / 2, widget->height() / 2) : widget->rect().center();
        QTest::mouseClick(sheet->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(sheet.get(), at));
    }
    void Click(int page, int id) { Click(Control(page, id)); }

    /// Clicks the page's tab.
    void ShowPage(int page) {
        QTabBar* bar = sheet->tabs()->tabBar();
        const QPoint at = bar->mapTo(sheet.get(), bar->tabRect(page).center());
        QTest::mouseClick(sheet->windowHandle(), Qt::LeftButton, {}, at);
    }

    /// Replaces the text of a field the way a user does: click, select all, type.
    void Type(int page, int id, const std::string& text) {
        auto* edit = Control<QLineEdit>(page, id);
        Click(edit);
        ASSERT_TRUE(edit->hasFocus());
        QTest::keyClick(sheet->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(sheet->windowHandle(), Qt::Key_Delete);
        for (char c : text)
            QTest::keyClick(sheet->windowHandle(), c);
    }

    void PressOk() { Click(sheet->button(authoring::CShowConfigurator::kOk)); }

    std::string FieldText(int page, int id) {
        return Control<QLineEdit>(page, id)->text().toStdString();
    }
    bool Checked(int page, int id) { return Control<QAbstractButton>(page, id)->isChecked(); }
    bool Enabled(int page, int id) { return Control(page, id)->isEnabled(); }

    testing_support::ScriptedMessages messages;
    testing_support::ScriptedAuthoringDialogs dialogs;
    testing_support::RecordingShell shell;
    authoring::AuthoringServices services;
    std::vector<TestPlay> plays;
    std::optional<std::string> builtList;
    std::vector<std::string> builderStarts;
    std::vector<std::string> helpTopics;
    /// Each opening of the editing sheet: list, show folder, password.
    std::vector<std::vector<std::string>> listEdits;
    std::unique_ptr<authoring::CShowConfigurator> sheet;
};

} // namespace settings_test
