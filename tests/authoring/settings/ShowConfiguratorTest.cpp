// The sheet from a record to the record again: what the pages show, what the
// user does, what OK stores, and when the sheet refuses to close.

#include "authoring/core/MontarraCommands.h"
#include "authoring/settings/CInfoWnPage.h"
#include "authoring/shared/ColorSwatch.h"
#include "tests/authoring/settings/SheetFixture.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace settings_test {
namespace {

using authoring::CInfoWnPage;
using authoring::CPageCtrl;
using authoring::CPageSrc;
using authoring::CPageWn;
using authoring::CShowConfigurator;
using Page = authoring::CShowConfigurator::Page;

// One row of the EdgeCases table, run by SheetRoundTrip::Run. The functions are called in the
// order they stand: on the record before the sheet opens, on the open sheet, and on the record
// after Store.
struct RoundTrip {
    const char* name;
    std::function<void(show::CShowParam&)> prepare;
    /// What the sheet shows after opening, and what the user does.
    std::function<void(SheetFixture&)> steps;
    // The second argument is a copy of the record taken after prepare, for rows that compare the
    // whole record.
    std::function<void(const show::CShowParam& stored, const show::CShowParam& before)> expect;
    // What Store must return. ShowRecord starts with modified false, so the flag must end up with
    // the same value.
    bool changed;
};

// Adds the common course of a round trip to the fixture, so a row holds only what is special to
// it.
class SheetRoundTrip : public SheetFixture {
public:
    void Run(const RoundTrip& c) {
        show::CShowParam record = ShowRecord();
        c.prepare(record);
        // Copied after prepare, so that the row's own preparation does not count as a change made
        // by the sheet.
        const show::CShowParam before = record;
        OpenSheet(record);
        c.steps(*this);
        // An ASSERT inside a step returns from that step only, so the failure has to be asked for
        // here. HasFailure covers the whole test: after one failed row, later rows also end at
        // this point.
        if (HasFailure())
            return;
        PressOk();
        // A refused OK leaves the sheet open with the result at 0, and what Store gives then would
        // say nothing about the row.
        ASSERT_EQ(sheet->result(), QDialog::Accepted) << c.name;
        // Store both writes the pages' values to the record and tells whether that changed
        // anything.
        EXPECT_EQ(sheet->Store(record), c.changed) << c.name;
        EXPECT_EQ(record.modified, c.changed) << c.name;
        c.expect(record, before);
        // The record's own things are not the sheet's business.
        EXPECT_EQ(record.showFolder, before.showFolder) << c.name;
        EXPECT_EQ(record.loaded, before.loaded) << c.name;
        // The text after the check is worked out only if the check fails, so front() is reached
        // only when there was a message.
        EXPECT_TRUE(messages.shown.empty()) << c.name << ": " << messages.Texts().front();
    }
};

TEST_F(SheetRoundTrip, EdgeCases) {
    const RoundTrip cases[] = {
        {"timer 0 opens off with 5 and stores 0", [](show::CShowParam& r) { r.timer = 0; },
         [](SheetFixture& f) {
             f.ShowPage(Page::kShowControls);
             EXPECT_FALSE(f.Checked(Page::kShowControls, CPageCtrl::kTimer));
             EXPECT_EQ(f.FieldText(Page::kShowControls, CPageCtrl::kSeconds), "5");
             EXPECT_FALSE(f.Enabled(Page::kShowControls, CPageCtrl::kSeconds));
         },
         [](const show::CShowParam& s, const show::CShowParam&) { EXPECT_EQ(s.timer, 0); }, false},
        {"timer switched on with typed seconds", [](show::CShowParam& r) { r.timer = 0; },
         [](SheetFixture& f) {
             f.ShowPage(Page::kShowControls);
             f.Click(Page::kShowControls, CPageCtrl::kTimer);
             EXPECT_TRUE(f.Enabled(Page::kShowControls, CPageCtrl::kSeconds));
             f.Type(Page::kShowControls, CPageCtrl::kSeconds, "12");
         },
         [](const show::CShowParam& s, const show::CShowParam&) { EXPECT_EQ(s.timer, 12); }, true},
        {"full screen at 95 percent selects no size and keeps it",
         [](show::CShowParam& r) {
             r.fullScreen = 1;
             r.sizeRatio = 95;
         },
         [](SheetFixture& f) {
             for (int id : {CPageWn::kFull, CPageWn::kNinety, CPageWn::kEighty, CPageWn::kPartial})
                 EXPECT_FALSE(f.Checked(Page::kPlayerWindow, id)) << id;
             EXPECT_FALSE(f.Enabled(Page::kPlayerWindow, CPageWn::kWidth));
         },
         [](const show::CShowParam& s, const show::CShowParam&) {
             EXPECT_EQ(s.fullScreen, 1);
             EXPECT_EQ(s.sizeRatio, 95);
         },
         false},
        {"partial screen with a typed size", [](show::CShowParam&) {},
         [](SheetFixture& f) {
             EXPECT_TRUE(f.Checked(Page::kPlayerWindow, CPageWn::kFull));
             f.Click(Page::kPlayerWindow, CPageWn::kPartial);
             EXPECT_TRUE(f.Enabled(Page::kPlayerWindow, CPageWn::kWidth));
             f.Type(Page::kPlayerWindow, CPageWn::kWidth, "800");
             f.Type(Page::kPlayerWindow, CPageWn::kHeight, "600");
         },
         [](const show::CShowParam& s, const show::CShowParam&) {
             EXPECT_EQ(s.fullScreen, 0);
             EXPECT_EQ(s.sizeRatio, 100);
             EXPECT_EQ(s.width, 800);
             EXPECT_EQ(s.height, 600);
         },
         true},
        {"eighty percent", [](show::CShowParam& r) { r.fullScreen = 0; },
         [](SheetFixture& f) {
             EXPECT_TRUE(f.Checked(Page::kPlayerWindow, CPageWn::kPartial));
             f.Click(Page::kPlayerWindow, CPageWn::kEighty);
             EXPECT_FALSE(f.Enabled(Page::kPlayerWindow, CPageWn::kHeight));
         },
         [](const show::CShowParam& s, const show::CShowParam&) {
             EXPECT_EQ(s.fullScreen, 1);
             EXPECT_EQ(s.sizeRatio, 80);
         },
         true},
        {"dot-separator alone shows the show folder",
         [](show::CShowParam& r) { r.imageInfo = "./"; },
         [](SheetFixture& f) {
             f.ShowPage(Page::kImageSource);
             EXPECT_EQ(f.FieldText(Page::kImageSource, CPageSrc::kFolderField), "/shows/demo");
         },
         [](const show::CShowParam& s, const show::CShowParam&) {
             EXPECT_EQ(s.imageInfo, "/shows/demo");
         },
         true},
        {"dot-backslash-folder shows the folder inside the show folder",
         [](show::CShowParam& r) { r.imageInfo = ".\\pics"; },
         [](SheetFixture& f) {
             f.ShowPage(Page::kImageSource);
             EXPECT_EQ(f.FieldText(Page::kImageSource, CPageSrc::kFolderField), "/shows/demo/pics");
         },
         [](const show::CShowParam& s, const show::CShowParam&) {
             EXPECT_EQ(s.imageInfo, "/shows/demo/pics");
         },
         true},
        {"an absolute picture stays and empties the other fields",
         [](show::CShowParam& r) {
             r.imageInfo = "/photos/a.jpg";
             r.imageInfoType = 0;
         },
         [](SheetFixture& f) {
             f.ShowPage(Page::kImageSource);
             EXPECT_EQ(f.FieldText(Page::kImageSource, CPageSrc::kPictureField), "/photos/a.jpg");
             EXPECT_EQ(f.FieldText(Page::kImageSource, CPageSrc::kFolderField), "");
             EXPECT_EQ(f.FieldText(Page::kImageSource, CPageSrc::kListField), "");
             EXPECT_TRUE(f.Enabled(Page::kImageSource, CPageSrc::kPictureBrowse));
             EXPECT_FALSE(f.Enabled(Page::kImageSource, CPageSrc::kFolderBrowse));
             EXPECT_FALSE(f.Enabled(Page::kImageSource, CPageSrc::kCreateList));
             EXPECT_TRUE(f.Enabled(Page::kImageSource, CPageSrc::kSubfolders));
         },
         [](const show::CShowParam& s, const show::CShowParam&) {
             EXPECT_EQ(s.imageInfo, "/photos/a.jpg");
             EXPECT_EQ(s.imageInfoType, 0);
         },
         false},
        {"a drive-letter source is shown as it is",
         [](show::CShowParam& r) {
             r.imageInfo = "D:\\x\\list.txt";
             r.imageInfoType = 2;
         },
         [](SheetFixture& f) {
             f.ShowPage(Page::kImageSource);
             EXPECT_EQ(f.FieldText(Page::kImageSource, CPageSrc::kListField), "D:\\x\\list.txt");
             EXPECT_TRUE(f.Enabled(Page::kImageSource, CPageSrc::kEditList));
         },
         [](const show::CShowParam& s, const show::CShowParam&) {
             EXPECT_EQ(s.imageInfo, "D:\\x\\list.txt");
         },
         false},
        {"another source type with a typed list", [](show::CShowParam&) {},
         [](SheetFixture& f) {
             f.ShowPage(Page::kImageSource);
             f.Click(Page::kImageSource, CPageSrc::kList);
             EXPECT_TRUE(f.Enabled(Page::kImageSource, CPageSrc::kListField));
             EXPECT_FALSE(f.Enabled(Page::kImageSource, CPageSrc::kFolderField));
             // A click enables without emptying.
             EXPECT_EQ(f.FieldText(Page::kImageSource, CPageSrc::kFolderField), "/shows/demo");
             f.Type(Page::kImageSource, CPageSrc::kListField, "/shows/demo/order.txt");
             f.Click(Page::kImageSource, CPageSrc::kSubfolders);
         },
         [](const show::CShowParam& s, const show::CShowParam&) {
             EXPECT_EQ(s.imageInfoType, 2);
             EXPECT_EQ(s.imageInfo, "/shows/demo/order.txt");
             EXPECT_EQ(s.recursiv, 1);
         },
         true},
        {"copyright switched off keeps the text in the field and stores none",
         [](show::CShowParam& r) { r.cpr = "(c) Anna"; },
         [](SheetFixture& f) {
             EXPECT_TRUE(f.Checked(Page::kPlayerWindow, CPageWn::kCopyrightOn));
             f.Click(Page::kPlayerWindow, CPageWn::kCopyrightOn);
             EXPECT_FALSE(f.Enabled(Page::kPlayerWindow, CPageWn::kCopyrightText));
             EXPECT_EQ(f.FieldText(Page::kPlayerWindow, CPageWn::kCopyrightText), "(c) Anna");
         },
         [](const show::CShowParam& s, const show::CShowParam&) { EXPECT_EQ(s.cpr, ""); },
         // CPR counts like every other stored value: the show has changed.
         true},
        {"copyright off offers the author's line, switched on stores the field",
         [](show::CShowParam&) {},
         [](SheetFixture& f) {
             EXPECT_FALSE(f.Enabled(Page::kPlayerWindow, CPageWn::kCopyrightText));
             EXPECT_EQ(f.FieldText(Page::kPlayerWindow, CPageWn::kCopyrightText),
                       authoring::CopyrightSuggestionForUser());
             f.Click(Page::kPlayerWindow, CPageWn::kCopyrightOn);
             EXPECT_TRUE(f.Enabled(Page::kPlayerWindow, CPageWn::kCopyrightText));
             f.Type(Page::kPlayerWindow, CPageWn::kCopyrightText, "(c) 2027 Anna");
         },
         [](const show::CShowParam& s, const show::CShowParam&) {
             EXPECT_EQ(s.cpr, "(c) 2027 Anna");
         },
         true},
        {"a design chosen after a custom colour sets the design's preset", [](show::CShowParam&) {},
         [](SheetFixture& f) {
             f.dialogs.colors.push_back(0x123456u);
             f.Click(Page::kPlayerWindow, CPageWn::kBackgroundColor);
             EXPECT_EQ(f.sheet->page(0)->findChild<authoring::ColorSwatch*>()->Color(), 0x123456u);
             f.Click(Page::kPlayerWindow, CPageWn::kSteelBlue);
         },
         [](const show::CShowParam& s, const show::CShowParam&) {
             EXPECT_EQ(s.skin, 2);
             EXPECT_EQ(s.bgColor, 132u | (156u << 8) | (180u << 16));
             EXPECT_EQ(s.bgColorR, 132);
             EXPECT_EQ(s.bgColorG, 156);
             EXPECT_EQ(s.bgColorB, 180);
         },
         true},
        {"a custom colour after a design is kept", [](show::CShowParam&) {},
         [](SheetFixture& f) {
             f.Click(Page::kPlayerWindow, CPageWn::kAnthracite);
             f.dialogs.colors.push_back(0x0000FFu);
             f.Click(Page::kPlayerWindow, CPageWn::kBackgroundColor);
         },
         [](const show::CShowParam& s, const show::CShowParam&) {
             EXPECT_EQ(s.skin, 0);
             EXPECT_EQ(s.bgColorR, 255);
             EXPECT_EQ(s.bgColorB, 0);
         },
         true},
        {"check boxes of every page",
         [](show::CShowParam& r) {
             r.wrap = 0;
             r.autoExit = 1;
         },
         [](SheetFixture& f) {
             f.ShowPage(Page::kShowControls);
             f.Click(Page::kShowControls, CPageCtrl::kRepeat);
             f.Click(Page::kShowControls, CPageCtrl::kAutoExit);
             f.Click(Page::kShowControls, CPageCtrl::kPrintGuard);
             f.Type(Page::kShowControls, CPageCtrl::kTitle, "Summer");
             f.ShowPage(Page::kInfoWindow);
             f.Type(Page::kInfoWindow, CInfoWnPage::kWidth, "500");
             f.Click(Page::kInfoWindow, CInfoWnPage::kAutoOpen);
             f.ShowPage(Page::kBackgroundSound);
             f.Type(Page::kBackgroundSound, 1104, "/shows/demo/tune.mp3");
             f.Click(Page::kBackgroundSound, 1106);
         },
         [](const show::CShowParam& s, const show::CShowParam&) {
             EXPECT_EQ(s.wrap, 1);
             EXPECT_EQ(s.autoExit, 0);
             EXPECT_EQ(s.opt1, 1);
             EXPECT_EQ(s.title, "Summer");
             EXPECT_EQ(s.infoWidth, 500);
             EXPECT_EQ(s.infoAutoOpen, 1);
             EXPECT_EQ(s.bgsFile, "/shows/demo/tune.mp3");
             EXPECT_EQ(s.bgsRepeat, 0);
         },
         true},
        {"values no control edits pass through",
         [](show::CShowParam& r) {
             r.showButtons = 0;
             r.buttonPos = 3;
             r.contextMenu = 0;
             r.opt2 = "secret";
             r.fileVersion = "016002";
             r.emptyListPicture = true;
         },
         [](SheetFixture& f) {
             // Visit every page, so each one is read back.
             for (int page = 1; page < CShowConfigurator::kPageCount; ++page)
                 f.ShowPage(page);
             EXPECT_FALSE(f.Control(Page::kShowControls, CPageCtrl::kContextMenu)->isVisible());
         },
         [](const show::CShowParam& s, const show::CShowParam& before) {
             EXPECT_EQ(s.showButtons, 0);
             EXPECT_EQ(s.buttonPos, 3);
             EXPECT_EQ(s.contextMenu, 0);
             EXPECT_EQ(s.opt2, "secret");
             EXPECT_EQ(s.fileVersion, "016002");
             EXPECT_TRUE(s.emptyListPicture);
             EXPECT_TRUE(s.IsEqual(before));
         },
         false},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        Run(c);
        sheet.reset();
        dialogs.calls.clear();
    }
}

TEST_F(SheetFixture, OkWithoutChangeKeepsAnEarlierChangeAndStillAsksForSaveAs) {
    show::CShowParam record = ShowRecord();
    record.modified = true;
    // EditShowSettings returns only after its modal sheet has closed, so the click is queued
    // beforehand and runs once the sheet's event loop does. The sheet is then found as the active
    // modal widget.
    QTimer::singleShot(0, [] {
        auto* sheet = qobject_cast<CShowConfigurator*>(QApplication::activeModalWidget());
        ASSERT_TRUE(sheet);
        sheet->button(CShowConfigurator::kOk)->click();
    });
    const auto outcome = authoring::EditShowSettings(nullptr, services, record);
    EXPECT_TRUE(outcome.accepted);
    // changed speaks of this visit to the sheet only, while the record's modified flag also
    // carries what was changed before.
    EXPECT_FALSE(outcome.changed);
    EXPECT_TRUE(record.modified) << "only a save clears an unsaved change";
    // The command is asked for on OK, even though this visit changed nothing.
    EXPECT_EQ(outcome.commandToPost, authoring::command::kFileSaveAs);
}

// Cancel without a change closes at once; after a change it asks, No keeps
// the sheet with the change on it, Yes discards it. The record stays as it was.
TEST_F(SheetFixture, CancelAsksOnlyWhenThereAreChangesAndLeavesTheRecord) {
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "changed" : "unchanged");
        messages.shown.clear();
        show::CShowParam record = ShowRecord();
        record.settingsFileName = "/shows/holiday.ini";
        bool stayed = false;
        if (change) {
            messages.AnswerNext(false);
            messages.AnswerNext(true);
        }
        QTimer::singleShot(0, [change, &stayed] {
            auto* sheet = qobject_cast<CShowConfigurator*>(QApplication::activeModalWidget());
            ASSERT_TRUE(sheet);
            EXPECT_EQ(sheet->tabs()->currentIndex(), CShowConfigurator::kImageSource);
            if (change)
                sheet->page(CShowConfigurator::kImageSource)
                    ->Get<QAbstractButton>(CPageSrc::kSinglePicture)
                    ->click();
            sheet->button(CShowConfigurator::kCancel)->click();
            stayed = sheet->isVisible();
            if (stayed)
                sheet->button(CShowConfigurator::kCancel)->click();
        });
        const show::CShowParam before = record;
        const auto outcome =
            authoring::EditShowSettings(nullptr, services, record, CShowConfigurator::kImageSource);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.commandToPost, 0);
        EXPECT_TRUE(record.IsEqual(before));
        EXPECT_EQ(record.imageInfoType, 1);
        EXPECT_EQ(stayed, change) << "No at the question keeps the sheet";
        const std::vector<std::string> asked =
            change ? std::vector<std::string>(
                         2, "Discard the changes to the settings of \"holiday.ini\"?")
                   : std::vector<std::string>{};
        EXPECT_EQ(messages.Texts(), asked);
    }
}

TEST_F(SheetFixture, ChangedShowSetsTheModifiedFlag) {
    show::CShowParam record = ShowRecord();
    QTimer::singleShot(0, [] {
        auto* sheet = qobject_cast<CShowConfigurator*>(QApplication::activeModalWidget());
        ASSERT_TRUE(sheet);
        // Picks a design that differs from the record's, which is what Store then reports as a
        // change.
        sheet->page(0)->Get<QAbstractButton>(CPageWn::kSimple)->click();
        sheet->button(CShowConfigurator::kOk)->click();
    });
    const auto outcome = authoring::EditShowSettings(nullptr, services, record);
    EXPECT_TRUE(outcome.changed);
    // ShowRecord starts with the flag off, so it was set by this call.
    EXPECT_TRUE(record.modified);
    EXPECT_EQ(record.skin, 3);
    EXPECT_EQ(outcome.commandToPost, authoring::command::kFileSaveAs);
}

// A value out of range keeps the sheet open on its page with the range message.
struct RangeFailure {
    const char* name;
    std::function<void(show::CShowParam&)> prepare;
    // The page the sheet opens on, and the one it must still show after OK is refused.
    int page;
    // The field typed into, which must have the focus after the refusal.
    int field;
    const char* typed; ///< nullptr: the field keeps what the record gave it
    const char* message;
};

TEST_F(SheetFixture, RangeFailuresKeepTheSheetOnThePage) {
    // Rows that type a width or height set fullScreen to 0, since those fields are disabled
    // otherwise. The row with the disabled width puts its 5000 in through the record and leaves
    // full screen on.
    const RangeFailure cases[] = {
        {"width above 2048", [](show::CShowParam& r) { r.fullScreen = 0; }, Page::kPlayerWindow,
         CPageWn::kWidth, "5000", "Please enter an integer between 380 and 2048."},
        {"height below 260", [](show::CShowParam& r) { r.fullScreen = 0; }, Page::kPlayerWindow,
         CPageWn::kHeight, "100", "Please enter an integer between 260 and 1536."},
        {"a disabled width is checked too", [](show::CShowParam& r) { r.width = 5000; },
         Page::kPlayerWindow, CPageWn::kWidth, nullptr,
         "Please enter an integer between 380 and 2048."},
        {"seconds 0", [](show::CShowParam&) {}, Page::kShowControls, CPageCtrl::kSeconds, "0",
         "Please enter an integer between 1 and 65."},
        {"empty seconds", [](show::CShowParam&) {}, Page::kShowControls, CPageCtrl::kSeconds, "",
         "Please enter an integer between 1 and 65."},
        {"info height 401", [](show::CShowParam&) {}, Page::kInfoWindow, CInfoWnPage::kHeight,
         "401", "Please enter an integer between 30 and 400."},
        {"info width 99", [](show::CShowParam&) {}, Page::kInfoWindow, CInfoWnPage::kWidth, "99",
         "Please enter an integer between 100 and 1600."},
    };
    for (const RangeFailure& c : cases) {
        SCOPED_TRACE(c.name);
        show::CShowParam record = ShowRecord();
        c.prepare(record);
        OpenSheet(record, c.page);
        // An empty string is not the same as nullptr: it clears the field, which the empty seconds
        // row relies on.
        if (c.typed)
            Type(c.page, c.field, c.typed);
        PressOk();
        EXPECT_TRUE(sheet->isVisible());
        // 0 is also the value of QDialog::Rejected, so it is the visible sheet above that shows it
        // has not been closed.
        EXPECT_EQ(sheet->result(), 0);
        EXPECT_EQ(sheet->tabs()->currentIndex(), c.page);
        // Exactly one message, so a refused OK reports the field once.
        ASSERT_EQ(messages.Texts(), std::vector<std::string>{c.message});
        // With nothing typed the field is the disabled one, which cannot take the focus.
        if (c.typed) {
            EXPECT_TRUE(Control(c.page, c.field)->hasFocus());
            // Leaving the page is refused the same way.
            ShowPage(c.page == 0 ? 1 : 0);
            EXPECT_EQ(sheet->tabs()->currentIndex(), c.page);
            // The second message comes from the click on the other tab; the first came from OK.
            EXPECT_EQ(messages.shown.size(), 2u);
        }
        // The messages belong to the fixture, and the next row compares the full list, so old ones
        // would make it fail.
        messages.shown.clear();
        sheet.reset();
    }
}

TEST_F(SheetFixture, UnvisitedPagesPassTheirValuesThrough) {
    // A file may hold what the sheet would refuse; a page never opened keeps it.
    show::CShowParam record = ShowRecord();
    // The infotext page accepts 100 to 1600, so this 5 would be refused if the page had been
    // opened. The sheet opens on the first page and OK is pressed there.
    record.infoWidth = 5;
    OpenSheet(record);
    PressOk();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    sheet->Store(record);
    // The 5 comes back as it was, neither raised to the limit nor replaced.
    EXPECT_EQ(record.infoWidth, 5);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace settings_test
