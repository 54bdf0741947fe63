// What the pages do on their own: choosers, the list builder and editor, the
// password, help, the test play, and how the sheet looks at its real size.

#include "authoring/core/OutsideListEdit.h"
#include "authoring/settings/CBGSoundPage.h"
#include "authoring/settings/CInfoWnPage.h"
#include "authoring/settings/CTransitionPage.h"
#include "authoring/settings/TransitionPreview.h"
#include "authoring/shared/ColorSwatch.h"
#include "kit/DialogUnits.h"
#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "tests/authoring/settings/SheetFixture.h"
#include "tests/support/TempDir.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace settings_test {
namespace {

using authoring::CBGSoundPage;
using authoring::CInfoWnPage;
using authoring::CPageCtrl;
using authoring::CPageSrc;
using authoring::CPageWn;
using authoring::CShowConfigurator;
using Page = authoring::CShowConfigurator::Page;

// The record starts with a timer of 0, source type 2 and autoExit 1, and the test play must show
// other values for all three. That way a play that merely passed the sheet's record on would fail
// here.
TEST_F(SheetFixture, TestSettingsPlaysAFreshRecordWithThePagesLook) {
    show::CShowParam record = ShowRecord();
    record.timer = 0;
    record.imageInfoType = 2;
    record.autoExit = 1;
    OpenSheet(record);
    Click(Page::kPlayerWindow, CPageWn::kSteelBlue);
    Click(Page::kPlayerWindow, CPageWn::kPartial);
    Type(Page::kPlayerWindow, CPageWn::kWidth, "700");
    Type(Page::kPlayerWindow, CPageWn::kHeight, "500");
    Click(Page::kPlayerWindow, CPageWn::kTestSettings);

    ASSERT_EQ(plays.size(), 1u);
    const show::CShowParam& played = plays[0].settings;
    EXPECT_EQ(plays[0].showFolder, "");
    EXPECT_EQ(played.skin, 2);
    // Red sits in the lowest byte, then green, then blue: 132 + 156 * 256 + 180 * 65536 =
    // 11836548. The same click also gives skin 2.
    EXPECT_EQ(played.bgColor, 132u | (156u << 8) | (180u << 16));
    EXPECT_EQ(played.fullScreen, 0);
    EXPECT_EQ(played.sizeRatio, 100);
    // The typed size arrives in the play although OK was not pressed, so the test play reads the
    // fields as they stand.
    EXPECT_EQ(played.width, 700);
    EXPECT_EQ(played.height, 500);
    EXPECT_EQ(played.autoExit, 0);
    EXPECT_TRUE(played.emptyListPicture);
    // These three do not come from the record: timer 0 has become 5, and source type 2 has become
    // 1 with "./" as its path.
    EXPECT_EQ(played.timer, 5);
    EXPECT_EQ(played.imageInfoType, 1);
    EXPECT_EQ(played.imageInfo, "./");

    // Nothing of the test reaches the record: Cancel leaves it as it was.
    Click(sheet->button(CShowConfigurator::kCancel));
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    // The played settings had skin 2, while the record still holds the 1 it began with.
    EXPECT_EQ(record.skin, 1);
}

// A rejected field does not stop the test play: the message comes first, and the play then runs
// with the last valid value.
TEST_F(SheetFixture, TestSettingsStillPlaysAfterARangeMessage) {
    show::CShowParam record = ShowRecord();
    record.fullScreen = 0;
    record.width = 640;
    OpenSheet(record);
    // 99 lies below the lower limit of 380, so it is reported and the 640 from the record is
    // played in its place.
    Type(Page::kPlayerWindow, CPageWn::kWidth, "99");
    Click(Page::kPlayerWindow, CPageWn::kTestSettings);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Please enter an integer between 380 and 2048."});
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].settings.width, 640);
    EXPECT_EQ(plays[0].settings.fullScreen, 0);
}

TEST_F(SheetFixture, HelpServesEveryPage) {
    OpenSheet(ShowRecord());
    QPushButton* help = sheet->button(CShowConfigurator::kHelp);
    // The topic is the same whichever page is in front. The count after the loop shows that each
    // click asked for help exactly once.
    for (int page = 0; page < CShowConfigurator::kPageCount; ++page) {
        ShowPage(page);
        ASSERT_EQ(sheet->tabs()->currentIndex(), page);
        EXPECT_TRUE(help->isEnabled()) << page;
        Click(help);
        EXPECT_EQ(helpTopics.back(), "montarra.htm");
    }
    EXPECT_EQ(helpTopics.size(), static_cast<std::size_t>(CShowConfigurator::kPageCount));
}

TEST_F(SheetFixture, TabsAreTheSixPagesInOrder) {
    // Opening on a page other than the first lets the check further down show that the sheet keeps
    // the requested page, even after the others have been read.
    OpenSheet(ShowRecord(), Page::kInfoWindow);
    EXPECT_EQ(sheet->windowTitle(), "Picture Show Settings");
    const char* captions[] = {"Player Window",   "Show Controls",    "Image Source",
                              "Infotext-Window", "Background Sound", "Transitions"};
    // Runs parallel to the captions, so both must change together when a page moves: index 3 is
    // "Infotext-Window" with dialog 249.
    const int dialogs[] = {154, 155, 156, 249, 252, 253};
    ASSERT_EQ(sheet->tabs()->count(), 6);
    // Every tab in sight, none behind scroll arrows.
    QTabBar* bar = sheet->tabs()->tabBar();
    // Tab 5 is the last one, and tabs are laid out in a row, so if its right edge fits, those
    // before it fit as well.
    EXPECT_LE(bar->tabRect(5).right(), bar->width());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sheet->tabs()->tabText(i).toStdString(), captions[i]);
        EXPECT_EQ(sheet->page(i)->dialogId(), dialogs[i]);
    }
    EXPECT_EQ(sheet->tabs()->currentIndex(), Page::kInfoWindow);
    EXPECT_TRUE(sheet->button(CShowConfigurator::kHelp)->isEnabled());
}

TEST_F(SheetFixture, PictureAndListBrowseUseTheirFilters) {
    OpenSheet(ShowRecord(), Page::kImageSource);
    // The matching source kind is chosen before its browse button is used, here and again for the
    // list.
    Click(Page::kImageSource, CPageSrc::kSinglePicture);
    dialogs.files = {"/photos/b.jpeg"};
    Click(Page::kImageSource, CPageSrc::kPictureBrowse);
    EXPECT_EQ(FieldText(Page::kImageSource, CPageSrc::kPictureField), "/photos/b.jpeg");
    Click(Page::kImageSource, CPageSrc::kList);
    // An empty string is an answer without a path, unlike nullopt, which means cancel. The list
    // field has to stay empty after it.
    dialogs.files = {""};
    Click(Page::kImageSource, CPageSrc::kListBrowse);
    EXPECT_EQ(FieldText(Page::kImageSource, CPageSrc::kListField), "");
    dialogs.files = {"/shows/demo/order.txt"};
    Click(Page::kImageSource, CPageSrc::kListBrowse);
    EXPECT_EQ(FieldText(Page::kImageSource, CPageSrc::kListField), "/shows/demo/order.txt");

    // The browse that gave an empty path counts too: call 0 is the picture, call 1 the empty
    // answer and call 2 the list.
    ASSERT_EQ(dialogs.calls.size(), 3u);
    EXPECT_EQ(dialogs.calls[0].filter, CPageSrc::kPictureFilter);
    EXPECT_EQ(dialogs.calls[0].start, "/shows/demo");
    // The filter is written as pairs of label and pattern split by bars, with two bars at the end.
    // ToDialogFilter turns such a string into the form Qt's file dialog takes.
    EXPECT_EQ(dialogs.calls[1].filter, "Image List (*.txt)|*.txt||");
    EXPECT_EQ(dialogs.calls[1].start, "/shows/demo");
    // The comma the picture filter has between two patterns separates them.
    const QString filter = kit::ToDialogFilter(dialogs.calls[0].filter);
    // Qt separates patterns by spaces inside parentheses, so each one must be followed by a space
    // or the closing parenthesis. A pattern with a comma stuck to it, such as "*.jpeg,", would
    // match nothing.
    for (const char* pattern : {"*.jpeg", "*.jif", "*.xgp", "*.dib"})
        EXPECT_TRUE(filter.contains(QString(pattern) + ' ') ||
                    filter.contains(QString(pattern) + ')'))
            << pattern << " in " << filter.toStdString();
    // Cut from the last opening parenthesis, so that a comma in the descriptive label does not
    // count.
    const QString patterns = filter.mid(filter.lastIndexOf('('));
    EXPECT_FALSE(patterns.contains(',')) << patterns.toStdString();
}

TEST_F(SheetFixture, FolderBrowseDropsTheTrailingSeparatorAndCancelKeeps) {
    OpenSheet(ShowRecord(), Page::kImageSource);
    // Four answers for four clicks, used in order: a path with a trailing separator, a cancel, the
    // root folder and an empty path.
    dialogs.folders = {std::string("/photos/summer/"), std::nullopt, std::string("/"),
                       std::string()};
    Click(Page::kImageSource, CPageSrc::kFolderBrowse);
    EXPECT_EQ(FieldText(Page::kImageSource, CPageSrc::kFolderField), "/photos/summer");
    ASSERT_FALSE(dialogs.calls.empty());
    EXPECT_EQ(dialogs.calls[0].label, "Select a folder");
    EXPECT_EQ(dialogs.calls[0].start, "/shows/demo");
    Click(Page::kImageSource, CPageSrc::kFolderBrowse);
    EXPECT_EQ(FieldText(Page::kImageSource, CPageSrc::kFolderField), "/photos/summer");
    Click(Page::kImageSource, CPageSrc::kFolderBrowse);
    // The root keeps its separator, since removing it would leave an empty path. "/photos/summer/"
    // loses its own above.
    EXPECT_EQ(FieldText(Page::kImageSource, CPageSrc::kFolderField), "/");
    // A chooser that gives no path is reported and changes nothing.
    Click(Page::kImageSource, CPageSrc::kFolderBrowse);
    EXPECT_EQ(FieldText(Page::kImageSource, CPageSrc::kFolderField), "/");
    // One message for all four clicks: the empty path is reported, while the cancelled chooser
    // stays silent.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(SheetFixture, CreateListStartsInTheShowFolderAndTakesTheSavedList) {
    show::CShowParam record = ShowRecord();
    record.imageInfoType = 2;
    record.imageInfo = "/shows/demo/old.txt";
    OpenSheet(record, Page::kImageSource);
    // No built list has been set yet, so the builder gives nothing and the field must keep
    // old.txt.
    Click(Page::kImageSource, CPageSrc::kCreateList);
    EXPECT_EQ(FieldText(Page::kImageSource, CPageSrc::kListField), "/shows/demo/old.txt");
    builtList = "/shows/demo/new.txt";
    Click(Page::kImageSource, CPageSrc::kCreateList);
    EXPECT_EQ(FieldText(Page::kImageSource, CPageSrc::kListField), "/shows/demo/new.txt");
    // The builder is started in the show folder both times, whatever the list field holds.
    EXPECT_EQ(builderStarts, (std::vector<std::string>{"/shows/demo", "/shows/demo"}));
    PressOk();
    // The field's new text gets into the record through Store, which follows OK; the sheet's
    // fields alone do not change it.
    sheet->Store(record);
    EXPECT_EQ(record.imageInfo, "/shows/demo/new.txt");
}

// Edit List opens Montarra's editing sheet on the list; the text editor is
// the second button, after which a list that no longer fits its check line
// is offered a new one.
TEST_F(SheetFixture, EditListOpensTheEditingSheetAndTheTextEditorIsTheSecondChoice) {
    testing_support::TempDir dir;
    // The check line does not fit the single entry, so returning from the text editor has to lead
    // to a question.
    const std::string list = dir.Write("order.txt", "a.jpg\r\n;[CRC]=1\r\n");
    show::CShowParam record = ShowRecord();
    record.imageInfoType = 2;
    record.imageInfo = list;
    record.opt2 = "pw";
    OpenSheet(record, Page::kImageSource);
    EXPECT_TRUE(Enabled(Page::kImageSource, CPageSrc::kEditListAsText));
    Click(Page::kImageSource, CPageSrc::kEditList);
    // The editing sheet receives the list's path, the show folder and the password from opt2, in
    // that order. The text editor must not have been started by this button.
    EXPECT_EQ(listEdits, (std::vector<std::vector<std::string>>{{list, "/shows/demo", "pw"}}));
    EXPECT_TRUE(shell.opened.empty());

    messages.AnswerNext(false); // the list does not fit its check line: keep it as it is
    Click(Page::kImageSource, CPageSrc::kEditListAsText);
    // The list is handed over by its full path. The notice that follows makes the user finish
    // editing before the check runs, as a check made sooner would read the unedited file.
    EXPECT_EQ(shell.opened, std::vector<std::string>{list});
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{
                  "The list is open in the text editor. Save it there and close the editor, "
                  "then click OK: Montarra checks the list.",
                  authoring::OutsideListEditQuestion(list)}));
    // After No the file is byte for byte what it was, including the check line that does not fit.
    EXPECT_EQ(testing_support::ReadWholeFile(list), "a.jpg\r\n;[CRC]=1\r\n");

    // With no list named, both buttons must do nothing: the two counts below stay at 1 from the
    // clicks above.
    Type(Page::kImageSource, CPageSrc::kListField, "");
    Click(Page::kImageSource, CPageSrc::kEditList);
    Click(Page::kImageSource, CPageSrc::kEditListAsText);
    EXPECT_EQ(listEdits.size(), 1u);
    EXPECT_EQ(shell.opened.size(), 1u);
}

TEST_F(SheetFixture, PasswordButtonEditsTheShowPassword) {
    show::CShowParam record = ShowRecord();
    record.opt2 = "old";
    OpenSheet(record, Page::kShowControls);
    EXPECT_TRUE(Control(Page::kShowControls, CPageCtrl::kPassword)->isEnabled());
    // The first click is cancelled and the second enters a new password.
    dialogs.passwords = {std::nullopt, std::string("fresh")};
    Click(Page::kShowControls, CPageCtrl::kPassword);
    Click(Page::kShowControls, CPageCtrl::kPassword);
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[0].start, "old");
    // The second dialog still starts from "old", which proves that the cancelled one changed
    // nothing.
    EXPECT_EQ(dialogs.calls[1].start, "old");
    PressOk();
    EXPECT_TRUE(sheet->Store(record));
    EXPECT_EQ(record.opt2, "fresh");
}

TEST_F(SheetFixture, BackgroundSoundBrowseKeepsTheCurrentDirectory) {
    OpenSheet(ShowRecord(), Page::kBackgroundSound);
    // The current directory belongs to the whole process, and relative paths are resolved against
    // it. Choosing a file in "/music" must therefore not move it.
    const std::string before = kit::CurrentDirectory();
    dialogs.files = {"/music/tune.mid"};
    Click(Page::kBackgroundSound, CBGSoundPage::kBrowse);
    EXPECT_EQ(FieldText(Page::kBackgroundSound, CBGSoundPage::kSoundFile), "/music/tune.mid");
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].filter, CBGSoundPage::kSoundFilter);
    EXPECT_EQ(kit::CurrentDirectory(), before);
    const QString filter = kit::ToDialogFilter(dialogs.calls[0].filter);
    // All sounds first, then WAV, MID, MP2, MP3, OGG/Opus, FLAC, M4A each.
    EXPECT_EQ(filter.count(";;"), 7);
    // Section 0 is the first entry, the combined one, so Opus files show up without the user
    // switching the filter.
    EXPECT_TRUE(filter.section(QStringLiteral(";;"), 0, 0).contains(QStringLiteral("*.opus")))
        << filter.toStdString();
}

TEST_F(SheetFixture, ColourDialogStartsFromTheSwatch) {
    show::CShowParam record = ShowRecord();
    record.bgColorR = 10;
    record.bgColorG = 20;
    record.bgColorB = 30;
    // The colour dialog and the swatch are compared with bgColor, so it has to be brought in line
    // with the three components set above.
    record.ComposeColor();
    OpenSheet(record);
    Click(Page::kPlayerWindow, CPageWn::kBackgroundColor);
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].color, record.bgColor);
    // Cancel keeps the colour; the swatch paints it over its whole area.
    auto* swatch = sheet->page(0)->findChild<authoring::ColorSwatch*>();
    EXPECT_EQ(swatch->Color(), record.bgColor);
    const QImage shot = swatch->grab().toImage();
    // Two opposite corners and the centre: a frame or margin around the colour would show at the
    // corners.
    for (QPoint at : {QPoint(0, 0), QPoint(shot.width() - 1, shot.height() - 1),
                      QPoint(shot.width() / 2, shot.height() / 2)})
        EXPECT_EQ(shot.pixelColor(at), QColor(10, 20, 30));
}

TEST_F(SheetFixture, GuardNoteNamesThisSystemsLibrary) {
    OpenSheet(ShowRecord(), Page::kShowControls);
    bool found = false;
    for (QLabel* label : sheet->page(Page::kShowControls)->findChildren<QLabel*>()) {
        // The label is found by a fragment of its text, then compared in full. The flag makes the
        // test fail if no label has the fragment, instead of passing without a comparison.
        if (label->text().contains("must be copied")) {
            found = true;
            EXPECT_EQ(label->text().toStdString(),
                      "To do this, the \"libGlimm.so\" file must be copied into the same folder "
                      "as the one containing Glimmora.");
        }
    }
    EXPECT_TRUE(found);
}

// The sheet at its real size: every text fits its control, nothing leaves
// its page, and every control has a name for screen readers.
TEST_F(SheetFixture, EveryTextFitsAtTheRealSize) {
    OpenSheet(ShowRecord());
    // Page sizes are given in dialog units, which depend on the font. Converting them with the
    // dialog font gives the pixels to expect on the machine that runs the test.
    const kit::DialogUnits units(kit::DialogFont());
    for (int index = 0; index < CShowConfigurator::kPageCount; ++index) {
        // Each page is brought to the front before it is measured, so the sizes are those of a
        // page that is really shown.
        ShowPage(index);
        authoring::SettingsPage* page = sheet->page(index);
        SCOPED_TRACE(page->caption().toStdString());
        ASSERT_TRUE(page->isVisible());
        EXPECT_EQ(page->size(), units.ToPixels(authoring::SettingsPage::kPageSize));
        // The page's rectangle is moved into the sheet's coordinates first, because its own
        // geometry is relative to its direct parent.
        EXPECT_TRUE(
            sheet->rect().contains(QRect(page->mapTo(sheet.get(), QPoint()), page->size())));
        // Direct children only, so the inner widgets of a compound control, such as a combo box,
        // are not measured on their own.
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!control->isVisibleTo(page))
                continue;
            const std::string what = control->metaObject()->className() + std::string(" ") +
                                     control->objectName().toStdString();
            EXPECT_TRUE(page->rect().contains(control->geometry())) << what;
            const QSize size = control->size();
            // A label that shows a picture has no text to measure. It still had to lie inside the
            // page above.
            if (auto* label = qobject_cast<QLabel*>(control); label && !label->pixmap().isNull()) {
                continue;
            } else if (label) {
                SCOPED_TRACE(label->text().toStdString());
                // Wrapped text can grow downwards, so its height at the given width decides; a
                // single line can only run out of width.
                if (label->wordWrap())
                    EXPECT_LE(label->heightForWidth(size.width()), size.height());
                else
                    EXPECT_LE(label->sizeHint().width(), size.width());
            } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
                // The title needs 16 pixels beyond its own text: a title 100 pixels wide requires
                // a box of at least 116.
                EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()) + 16,
                          size.width());
            } else if (qobject_cast<QAbstractButton*>(control)) {
                SCOPED_TRACE(static_cast<QAbstractButton*>(control)->text().toStdString());
                EXPECT_LE(control->sizeHint().width(), size.width());
                // Up to 4 pixels of missing height are accepted: a button 20 pixels high passes
                // with a hint of 24 and fails with 25. The width has no such allowance.
                EXPECT_LE(control->sizeHint().height(), size.height() + 4);
            }
            // Labels and group boxes are left out here. The other controls are what a user
            // operates, so a screen reader needs a name for them.
            if (!qobject_cast<QLabel*>(control) && !qobject_cast<QGroupBox*>(control)) {
                QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(control);
                ASSERT_TRUE(a11y) << what;
                EXPECT_FALSE(a11y->text(QAccessible::Name).isEmpty()) << what;
            }
        }
    }
    // Every tab shows its whole caption, with no scrolling of the tab row.
    QTabBar* bar = sheet->tabs()->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << i;
        // Strictly wider, because a tab also needs some room around its caption.
        EXPECT_GT(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
            << i;
    }
    // The sheet's own buttons show their texts too.
    for (int id : {CShowConfigurator::kOk, CShowConfigurator::kCancel, CShowConfigurator::kHelp})
        EXPECT_LE(sheet->button(id)->sizeHint().width(), sheet->button(id)->width());
}

TEST_F(SheetFixture, ControlsDoNotOverlap) {
    OpenSheet(ShowRecord());
    for (int index = 0; index < CShowConfigurator::kPageCount; ++index) {
        authoring::SettingsPage* page = sheet->page(index);
        SCOPED_TRACE(page->caption().toStdString());
        std::vector<QWidget*> controls;
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Group boxes are skipped because they are meant to enclose other controls.
            // isVisibleTo asks whether the control would show if its page did, so pages behind the
            // front one can be checked without switching to them.
            if (control->isVisibleTo(page) && !qobject_cast<QGroupBox*>(control))
                controls.push_back(control);
        }
        for (std::size_t a = 0; a < controls.size(); ++a) {
            // Starting at a + 1 compares each pair once and no control with itself: three controls
            // give 0-1, 0-2 and 1-2.
            for (std::size_t b = a + 1; b < controls.size(); ++b) {
                // Controls that merely touch are fine: QRect intersects only if at least one pixel
                // is shared, so x ranges 0 to 9 and 10 to 19 do not.
                EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                    << controls[a]->objectName().toStdString() << " "
                    << controls[b]->objectName().toStdString();
            }
        }
    }
}

TEST_F(SheetFixture, HelpTopicCoversEveryPage) {
    // The topic the Help button names is shipped beside the programs.
    QFile topic(QString(GLIMM_BIN_DIR) + "/help/" + CShowConfigurator::kHelpTopic);
    ASSERT_TRUE(topic.open(QIODevice::ReadOnly)) << topic.fileName().toStdString();
    const QString text = QString::fromUtf8(topic.readAll());
    OpenSheet(ShowRecord());
    // The heading's id is the caption in lower case with hyphens for spaces: "Player Window" needs
    // the id "player-window". Renaming a page therefore means changing its help heading too.
    for (int i = 0; i < CShowConfigurator::kPageCount; ++i)
        EXPECT_TRUE(text.contains("<h2 id=\"" +
                                  sheet->page(i)->caption().toLower().replace(' ', '-') + "\">" +
                                  sheet->page(i)->caption() + "</h2>"))
            << sheet->page(i)->caption().toStdString();
}

} // namespace
} // namespace settings_test

namespace settings_test {
namespace {

// The Transitions page: what the file holds shows (out of range as the
// default), what is chosen is stored, and a time out of range keeps the
// sheet on the page.
TEST_F(SheetFixture, TransitionsPageShowsAndStoresTheSettings) {
    struct Row {
        // The first three values go into the record, the other three are what the page must show
        // for them.
        int transition, transTime, motion;
        int shownKind, shownMotion;
        const char* shownTime;
    };
    // The second row is in range and shows unchanged. In the third, 40, 90000 and 9 are all out of
    // range, so the page falls back to 0, "1000" and 0.
    for (const Row r : {Row{0, 1000, 0, 0, 0, "1000"}, Row{12, 2500, 2, 12, 2, "2500"},
                        Row{40, 90000, 9, 0, 0, "1000"}}) {
        SCOPED_TRACE(r.transition);
        show::CShowParam record = ShowRecord();
        record.transition = r.transition;
        record.transTime = r.transTime;
        record.motion = r.motion;
        OpenSheet(record, Page::kTransitions);
        auto* page = static_cast<authoring::CTransitionPage*>(sheet->page(Page::kTransitions));
        EXPECT_EQ(page->kindBox()->currentIndex(), r.shownKind);
        EXPECT_EQ(page->motionBox()->currentIndex(), r.shownMotion);
        EXPECT_EQ(FieldText(Page::kTransitions, authoring::CTransitionPage::kTime), r.shownTime);
        // Every control has a name a screen reader says.
        EXPECT_EQ(page->kindBox()->accessibleName(), "Transition");
        EXPECT_EQ(page->motionBox()->accessibleName(), "Pan and zoom");
        EXPECT_EQ(page->preview()->accessibleName(), "Transition preview");
        // Closed before the next round opens its own sheet on another record.
        sheet->close();
    }
    // (Closing the sheet on values it shows as the defaults asks whether to
    // discard that change; only the range message below is looked at.)
    messages.shown.clear();

    show::CShowParam record = ShowRecord();
    OpenSheet(record, Page::kTransitions);
    auto* page = static_cast<authoring::CTransitionPage*>(sheet->page(Page::kTransitions));
    page->kindBox()->setCurrentIndex(7);
    page->motionBox()->setCurrentIndex(1);
    // 50 is below what the page accepts, so OK must report it once and leave the sheet open with
    // the other two choices intact.
    Type(Page::kTransitions, authoring::CTransitionPage::kTime, "50");
    Click(sheet->button(CShowConfigurator::kOk));
    EXPECT_TRUE(sheet->isVisible()) << "a time out of range keeps the sheet open";
    ASSERT_EQ(messages.shown.size(), 1u);
    Type(Page::kTransitions, authoring::CTransitionPage::kTime, "1500");
    // The preview plays the choice.
    Click(Page::kTransitions, authoring::CTransitionPage::kPlayPreview);
    // The preview is still running when OK is pressed next, so closing the sheet during a preview
    // is covered as well.
    EXPECT_TRUE(page->preview()->Playing());
    PressOk();
    EXPECT_TRUE(sheet->Store(record));
    // The kind and motion chosen before the rejected OK are stored along with the corrected time,
    // so the failed attempt lost nothing.
    EXPECT_EQ(record.transition, 7);
    EXPECT_EQ(record.transTime, 1500);
    EXPECT_EQ(record.motion, 1);
    EXPECT_TRUE(record.modified);
}

} // namespace
} // namespace settings_test
