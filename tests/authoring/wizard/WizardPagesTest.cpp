// The wizard's pages driven through their buttons, fields and checks.

#include "WizardTestSupport.h"

#include "authoring/shared/ColorSwatch.h"
#include "authoring/wizard/WizardPages.h"
#include "kit/core/StringTable.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <filesystem>

using namespace authoring;
using testing_support::ReadWholeFile;
using P = WizardPage;

namespace {

// The tests look up messages by number in the program's own string table, so a reworded text needs
// no change here while a different message still fails.
const kit::StringTable kStrings(kit::Program::Montarra);

// Each test gets a fresh fixture object. A test sets up files and record first, then calls Open,
// then drives the pages; answers for dialogs and messages are queued before the click that raises
// them.
struct WizardPages : wizard_test::WizardFixture, testing::Test {
    // Through Target System with CD chosen and the project folder accepted.
    void ToAutorunPage(const std::string& project) {
        // Works only from the first page, right after Open. Nothing is asserted here: if the
        // folder is refused the wizard stays on Projekt, and the caller's next check of the page
        // has to catch it.
        Click(P::Use, CWizard_Use::kCd);
        Next();
        Type(P::Projekt, CWizard_Projekt::kFolder, project);
        Next();
    }
    // Presses Next with whatever the pages hold, so each page between here and Save must already
    // accept its values. Does nothing when Save is already showing.
    void ToSavePage() {
        while (Current() != P::Save) {
            const P before = Current();
            Next();
            // A page that refuses to be left would make this loop endless. The assertion ends it
            // and prints the refusal, but it returns only from this helper, so the calling test
            // runs on.
            ASSERT_NE(Current(), before) << LastMessage();
        }
    }
    bool Enabled(int button) const { return wizard->Button(button)->isEnabled(); }
    // The id must name a QLabel on that page, since the result of the cast is used directly.
    std::string LabelText(P page, int id) const {
        return qobject_cast<QLabel*>(On(page, id))->text().toStdString();
    }
};

// Nothing is clicked on the first page, so this walks the route of the default choice. Projekt and
// Autoplay are missing from both lists: Window follows Use directly, and Back from Window lands on
// Use.
TEST_F(WizardPages, PcPassesOverTheCdPagesBothWays) {
    Open(dir.path());
    EXPECT_FALSE(Enabled(CProjWizard::kBack));
    EXPECT_TRUE(Enabled(CProjWizard::kNext));
    EXPECT_TRUE(Enabled(CProjWizard::kFinish));
    const P forward[] = {P::Window, P::Bg, P::Ctrl, P::Src, P::Save};
    for (P expected : forward) {
        Next();
        EXPECT_EQ(Current(), expected) << LastMessage();
    }
    // Save is the last page, so Next goes grey there while Finish stays usable, as it does on each
    // page on the way back.
    EXPECT_FALSE(Enabled(CProjWizard::kNext));
    EXPECT_TRUE(Enabled(CProjWizard::kFinish));
    const P backward[] = {P::Src, P::Ctrl, P::Bg, P::Window, P::Use};
    for (P expected : backward) {
        Back();
        EXPECT_EQ(Current(), expected);
        EXPECT_TRUE(Enabled(CProjWizard::kFinish));
    }
    EXPECT_TRUE(Enabled(CProjWizard::kNext)) << "Next is back after Save";
}

// The counterpart of the PC walk: Projekt and Autoplay now lie between Use and Window in both
// directions, and the accepted folder is still in its field when the page is reached backwards.
TEST_F(WizardPages, CdVisitsProjectFolderAndAutorun) {
    Open(dir.path());
    ToAutorunPage(dir / "cd");
    EXPECT_EQ(Current(), P::Autoplay);
    Next();
    EXPECT_EQ(Current(), P::Window);
    Back();
    EXPECT_EQ(Current(), P::Autoplay);
    Back();
    EXPECT_EQ(Current(), P::Projekt);
    EXPECT_EQ(FieldText(P::Projekt, CWizard_Projekt::kFolder), dir / "cd");
    Back();
    EXPECT_EQ(Current(), P::Use);
}

TEST_F(WizardPages, ProjectFolderChecks) {
    // A plain file, so that a path which exists but is no folder can be tried below.
    dir.Write("file", "x");
    Open(dir / "start");
    Click(P::Use, CWizard_Use::kCd);
    Next();
    EXPECT_EQ(FieldText(P::Projekt, CWizard_Projekt::kFolder), dir / "start")
        << "starts at the tree's folder";
    // The message is a number in the string table; fieldAfter is what the field must hold once the
    // refusal has been shown.
    struct Case {
        std::string text;
        int message;
        std::string fieldAfter;
    };
    // The root folder has a message of its own and is the one entry that gets wiped from the
    // field. An empty text, a relative name and a path to a file share message 134, and the text
    // stays for the user to correct.
    const Case refused[] = {
        {"/", 187, ""},
        {"", 134, ""},
        {"Show", 134, "Show"},
        {dir / "file", 134, dir / "file"},
    };
    for (const Case& c : refused) {
        Type(P::Projekt, CWizard_Projekt::kFolder, c.text);
        Next();
        EXPECT_EQ(Current(), P::Projekt) << c.text;
        // rfind with position 0 tests for a beginning: the shown message must start with the
        // table's text but may go on after it.
        EXPECT_EQ(LastMessage().rfind(kStrings.Text(c.message), 0), 0u) << c.text;
        EXPECT_EQ(FieldText(P::Projekt, CWizard_Projekt::kFolder), c.fieldAfter);
    }
    // Neither new nor new/two exists yet, so accepting the path has to create both levels. The two
    // trailing slashes are gone from the folder kept in State.
    Type(P::Projekt, CWizard_Projekt::kFolder, dir / "new/two//");
    Next();
    EXPECT_EQ(Current(), P::Autoplay) << LastMessage();
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new/two"));
    EXPECT_EQ(wizard->State().projectFolder, dir / "new/two");
}

TEST_F(WizardPages, ProjectFolderBrowse) {
    Open(dir.path());
    Click(P::Use, CWizard_Use::kCd);
    Next();
    // The answer has to be in the queue before the click, because the click is what opens the
    // chooser.
    dialogs.folders.push_back(dir / "chosen");
    Click(P::Projekt, CWizard_Projekt::kBrowse);
    const auto folderCalls = dialogs.CallsOf(wizard_test::Chooser::Folder);
    // An assertion rather than an expectation, because the first call is read on the next lines.
    ASSERT_EQ(folderCalls.size(), 1u);
    EXPECT_EQ(folderCalls[0].start, dir.path());
    EXPECT_EQ(folderCalls[0].caption, "Select project folder");
    EXPECT_EQ(folderCalls[0].label, kStrings.Text(185));
    EXPECT_EQ(FieldText(P::Projekt, CWizard_Projekt::kFolder), dir / "chosen");
}

TEST_F(WizardPages, ExistingAutorunAnsweredNoLeavesTheCheckOff) {
    // Keeps the full path of the file, whose exact bytes are compared again after the save.
    const std::string old = dir.Write("cd/Autorun.inf", "[autorun]\r\nopen=menu.exe\r\n");
    dir.Write("cd/a.jpg", "jpeg");
    Open(dir.path());
    ToAutorunPage(dir / "cd");
    messages.AnswerNext(false);
    Click(P::Autoplay, CWizard_Autoplay::kAutorun);
    EXPECT_EQ(LastMessage(), kStrings.Text(207));
    EXPECT_FALSE(Checked(P::Autoplay, CWizard_Autoplay::kAutorun));

    ToSavePage();
    // The No given on the Autoplay page carries through to Save: the check is off there too and no
    // path is shown for an autorun file.
    EXPECT_FALSE(Checked(P::Save, CWizard_Save::kAutoPlayCheck));
    EXPECT_EQ(FieldText(P::Save, CWizard_Save::kAutoPlayField), "");
    dialogs.files.push_back(dir / "cd/Show.ini");
    Click(P::Save, CWizard_Save::kCdSave);
    EXPECT_EQ(ReadWholeFile(old), "[autorun]\r\nopen=menu.exe\r\n") << "left alone";
    // The script belongs to the same choice as Autorun.inf, so declining one must keep the other
    // from being written.
    EXPECT_FALSE(std::filesystem::exists(dir / "cd/autorun.sh"));

    // Yes keeps the check.
    Back();
    Back();
    Back();
    Back();
    Back();
    // The five steps back from Save lead over Src, Ctrl, Bg and Window to this page.
    ASSERT_EQ(Current(), P::Autoplay);
    // The earlier No is not final: switching the check on again brings the question back, this
    // time answered with Yes.
    messages.AnswerNext(true);
    Click(P::Autoplay, CWizard_Autoplay::kAutorun);
    EXPECT_TRUE(Checked(P::Autoplay, CWizard_Autoplay::kAutorun));
}

// An autorun file there in any letter case is asked about, the script too,
// and a project folder changed after the answer is asked about again.
TEST_F(WizardPages, AutorunFilesInAnyCaseAreAskedAboutForEachProjectFolder) {
    dir.Write("cd/autorun.inf", "[autorun]\r\nopen=menu.exe\r\n");
    dir.Write("other/autorun.sh", "#!/bin/sh\n");
    dir.Write("cd/a.jpg", "jpeg");
    dir.MakeFolder("empty");
    Open(dir.path());
    ToAutorunPage(dir / "empty");
    Click(P::Autoplay, CWizard_Autoplay::kAutorun);
    // The folder holds no autorun file of either kind, so the check goes on without a question.
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_TRUE(Checked(P::Autoplay, CWizard_Autoplay::kAutorun));

    // Back to the project page, another folder, on again: the question comes.
    Back();
    Type(P::Projekt, CWizard_Projekt::kFolder, dir / "cd");
    // The check is still on from the empty folder, so the question comes from Next itself, on
    // arriving at Autoplay with a changed folder, and not from a click. The answer must therefore
    // be queued before Next.
    messages.AnswerNext(true);
    Next();
    ASSERT_EQ(Current(), P::Autoplay);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(LastMessage(), kStrings.Text(207));
    EXPECT_TRUE(Checked(P::Autoplay, CWizard_Autoplay::kAutorun));
    ToSavePage();
    // The field takes over the spelling found on disk, autorun.inf, instead of the usual
    // Autorun.inf. On a file system that tells case apart, the save would otherwise leave two
    // files side by side.
    EXPECT_EQ(FieldText(P::Save, CWizard_Save::kAutoPlayField), dir / "cd/autorun.inf");
    dialogs.files.push_back(dir / "cd/Show.ini");
    Click(P::Save, CWizard_Save::kCdSave);
    EXPECT_FALSE(std::filesystem::exists(dir / "cd/Autorun.inf")) << "no second file";
    // After a Yes the old contents are replaced as a whole; the former menu.exe entry is gone.
    EXPECT_EQ(ReadWholeFile(dir / "cd/autorun.inf"),
              "[AUTORUN]\r\nopen=Glimmora.exe\r\nicon=Glimmora.exe,0\r\n");

    // The same folder again: answered already, no question.
    while (Current() != P::Projekt)
        Back();
    Next();
    EXPECT_TRUE(messages.shown.empty()) << LastMessage();

    // A folder with only the script: asked about it; No clears the check.
    Back();
    Type(P::Projekt, CWizard_Projekt::kFolder, dir / "other");
    messages.AnswerNext(false);
    Next();
    ASSERT_EQ(messages.shown.size(), 1u);
    // With only the script present, the message has to name the script.
    EXPECT_NE(LastMessage().find("autorun.sh"), std::string::npos) << LastMessage();
    EXPECT_FALSE(Checked(P::Autoplay, CWizard_Autoplay::kAutorun));
    EXPECT_EQ(ReadWholeFile(dir / "other/autorun.sh"), "#!/bin/sh\n");
}

TEST_F(WizardPages, NumberFieldsRefuseValuesOutOfRange) {
    Open(dir.path());
    Next();
    ASSERT_EQ(Current(), P::Window);
    // The size fields stay disabled until the own size is chosen.
    EXPECT_FALSE(On(P::Window, CWizard_Window::kWidth)->isEnabled());
    Click(P::Window, CWizard_Window::kOwnSize);
    EXPECT_TRUE(On(P::Window, CWizard_Window::kWidth)->isEnabled());
    // One bad entry: the field to spoil, the text typed into it and the full message expected.
    struct Case {
        int field;
        const char* text;
        const char* message;
    };
    // 379 is one below the smallest width and 1537 one above the greatest height. An empty field
    // gets the same message as a number out of range.
    const Case cases[] = {
        {CWizard_Window::kWidth, "379", "Please enter an integer between 380 and 2048."},
        {CWizard_Window::kHeight, "1537", "Please enter an integer between 260 and 1536."},
        {CWizard_Window::kWidth, "", "Please enter an integer between 380 and 2048."},
    };
    for (const Case& c : cases) {
        // Both fields are made valid first and then one is spoiled, so the message can only be
        // about that one and nothing is left over from the round before.
        Type(P::Window, CWizard_Window::kWidth, "640");
        Type(P::Window, CWizard_Window::kHeight, "480");
        Type(P::Window, c.field, c.text);
        Next();
        EXPECT_EQ(Current(), P::Window) << c.text;
        EXPECT_EQ(LastMessage(), c.message);
        Back();
        EXPECT_EQ(Current(), P::Window) << "Back checks the size too";
        // Takes away the message that Back raised, so that the next round does not read it.
        LastMessage();
    }
    // The limits themselves are allowed: 2048 is the greatest width and 260 the smallest height.
    Type(P::Window, CWizard_Window::kWidth, "2048");
    Type(P::Window, CWizard_Window::kHeight, "260");
    Next();
    ASSERT_EQ(Current(), P::Bg);
    EXPECT_EQ(wizard->State().width, 2048);
    EXPECT_EQ(wizard->State().height, 260);
    EXPECT_EQ(wizard->State().sizeChoice, SizeChoice::OwnSize);

    Next();
    ASSERT_EQ(Current(), P::Ctrl);
    // The timer is on at first, so this click switches it off and disables the seconds; the second
    // click brings them back for typing.
    Click(P::Ctrl, CWizard_Ctrl::kTimer);
    EXPECT_FALSE(On(P::Ctrl, CWizard_Ctrl::kSeconds)->isEnabled());
    Click(P::Ctrl, CWizard_Ctrl::kTimer);
    // 66 is one above the limit and keeps the page; 65, the limit itself, lets Next through.
    Type(P::Ctrl, CWizard_Ctrl::kSeconds, "66");
    Next();
    EXPECT_EQ(LastMessage(), "Please enter an integer between 1 and 65.");
    Type(P::Ctrl, CWizard_Ctrl::kSeconds, "65");
    Next();
    EXPECT_EQ(Current(), P::Src);
    EXPECT_EQ(wizard->State().seconds, 65);
}

TEST_F(WizardPages, PlayerWindowPresetsColourAndTestPlay) {
    Open(dir.path());
    Next();
    Next();
    ASSERT_EQ(Current(), P::Bg);
    auto* swatch = static_cast<ColorSwatch*>(On(P::Bg, CWizard_Bg::kSwatch));
    EXPECT_EQ(swatch->Color(), 0u) << "black at first";
    Click(P::Bg, CWizard_Bg::kDesigns[2]);
    // The colour holds red in its lowest byte: 0x84 is 132, 0x9C is 156 and 0xB4 is 180. The
    // painted pixel below must therefore be QColor(132, 156, 180); reading the number as RRGGBB
    // would swap red and blue.
    EXPECT_EQ(swatch->Color(), 0x00B49C84u);
    EXPECT_EQ(swatch->grab().toImage().pixelColor(3, 3), QColor(132, 156, 180));

    dialogs.colors.push_back(0x00112233u);
    Click(P::Bg, CWizard_Bg::kColorButton);
    EXPECT_EQ(swatch->Color(), 0x00112233u);
    // An empty optional stands for Cancel in the colour dialog.
    dialogs.colors.push_back(std::nullopt);
    Click(P::Bg, CWizard_Bg::kColorButton);
    EXPECT_EQ(swatch->Color(), 0x00112233u) << "Cancel keeps the colour";

    // The test play is started before the page is left, so it has to use what the page shows now:
    // the design picked first and the colour chosen over that design's own.
    Click(P::Bg, CWizard_Bg::kTest);
    ASSERT_EQ(testPlays.size(), 1u);
    const show::CShowParam& played = testPlays[0];
    EXPECT_EQ(played.skin, 2);
    EXPECT_EQ(played.bgColor, 0x00112233u);
    EXPECT_TRUE(played.emptyListPicture);
    EXPECT_EQ(played.fullScreen, 0);
    // No size was chosen in this run, so the test play uses a window of 600 by 400 instead of the
    // full screen.
    EXPECT_EQ(played.width, 600);
    EXPECT_EQ(played.height, 400);
    EXPECT_EQ(testPlayFolders[0], "");

    Next();
    EXPECT_EQ(wizard->State().design, 2);
    EXPECT_EQ(wizard->State().backgroundColor, 0x00112233u);
}

TEST_F(WizardPages, ImageSourceChecksAndTheListButtons) {
    dir.MakeFolder("pics");
    Open(dir / "pics");
    // Four steps from Use on the PC route: Window, Bg, Ctrl and Src.
    for (int i = 0; i < 4; ++i)
        Next();
    ASSERT_EQ(Current(), P::Src);
    EXPECT_EQ(FieldText(P::Src, CWizard_Src::kFolder), dir / "pics");
    EXPECT_FALSE(On(P::Src, CWizard_Src::kList)->isEnabled());

    Type(P::Src, CWizard_Src::kFolder, "");
    Next();
    // An empty folder and a folder that does not exist have separate messages, 209 and 210, and
    // both keep the page.
    EXPECT_EQ(LastMessage(), kStrings.Text(209));
    Type(P::Src, CWizard_Src::kFolder, dir / "missing");
    Next();
    EXPECT_EQ(LastMessage(), kStrings.Text(210));
    EXPECT_EQ(Current(), P::Src);

    // Folder and list exclude each other: choosing the list enables its field and disables the
    // folder's.
    Click(P::Src, CWizard_Src::kUseList);
    EXPECT_TRUE(On(P::Src, CWizard_Src::kList)->isEnabled());
    EXPECT_FALSE(On(P::Src, CWizard_Src::kFolder)->isEnabled());
    Click(P::Src, CWizard_Src::kEditList);
    EXPECT_TRUE(editedLists.empty()) << "nothing to edit yet";
    Next();
    // An empty list is refused with the same message as an empty folder.
    EXPECT_EQ(LastMessage(), kStrings.Text(209));

    Type(P::Src, CWizard_Src::kFolder, dir / "pics"); // disabled: typing changes nothing
    // Sets the path that the list builder hands back; it must be set before the click on
    // kCreateList.
    builtList = dir.Write("pics/list.txt", "a.jpg\r\n");
    Click(P::Src, CWizard_Src::kCreateList);
    ASSERT_EQ(builderFolders.size(), 1u);
    // The folder field still holds the text typed before the switch to the list, and that is what
    // the builder receives as its folder.
    EXPECT_EQ(builderFolders[0], dir / "missing");
    EXPECT_EQ(FieldText(P::Src, CWizard_Src::kList), *builtList);
    Click(P::Src, CWizard_Src::kEditList);
    EXPECT_EQ(editedLists, std::vector<std::string>{*builtList}) << "in Montarra's editing sheet";
    EXPECT_TRUE(shell.opened.empty()) << "not in a text editor";
    Next();
    EXPECT_EQ(Current(), P::Save) << LastMessage();
    EXPECT_EQ(wizard->State().sourceType, WizardSource::List);
}

TEST_F(WizardPages, LeavingSaveUnsavedAsks) {
    dir.MakeFolder("pics");
    Open(dir / "pics");
    ToSavePage();
    // On the PC route only the PC save button can be used; the CD run further down expects the
    // reverse.
    EXPECT_TRUE(On(P::Save, CWizard_Save::kPcSave)->isEnabled());
    EXPECT_FALSE(On(P::Save, CWizard_Save::kCdSave)->isEnabled());
    EXPECT_EQ(FieldText(P::Save, CWizard_Save::kShowField), "");

    // No to the question about the unsaved show calls Finish off, and the page stays open.
    messages.AnswerNext(false);
    Finish();
    EXPECT_EQ(LastMessage(), kStrings.Text(208));
    EXPECT_TRUE(wizard->isVisible()) << "No keeps the page";

    messages.AnswerNext(true); // Yes, and then Cancel in the file dialog
    Finish();
    EXPECT_EQ(LastMessage(), kStrings.Text(208));
    EXPECT_TRUE(wizard->isVisible());

    // Yes together with a file in the queue makes Finish save and then close the wizard in one go.
    messages.AnswerNext(true);
    dialogs.files.push_back(dir / "pics/Show.ini");
    Finish();
    EXPECT_FALSE(wizard->isVisible());
    const auto save = dialogs.CallsOf(wizard_test::Chooser::Save).back();
    EXPECT_EQ(save.start, dir / "pics/Show.ini");
    // Pairs of description and pattern, separated by bars and ended by a double bar.
    EXPECT_EQ(save.filter, "SlideShow (*.ini)|*.ini||");
    EXPECT_EQ(save.defaultExtension, "ini");
    const WizardOutcome outcome = wizard->Outcome();
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.savedFile, dir / "pics/Show.ini");
    EXPECT_TRUE(std::filesystem::exists(outcome.savedFile));
    EXPECT_EQ(record.imageInfoType, 1) << "the document's record holds what was written";
}

TEST_F(WizardPages, GoingBackClearsTheSave) {
    dir.MakeFolder("pics");
    Open(dir / "pics");
    ToSavePage();
    dialogs.files.push_back(dir / "pics/Show.ini");
    Click(P::Save, CWizard_Save::kPcSave);
    EXPECT_EQ(wizard->State().savedFile, dir / "pics/Show.ini");
    Back();
    // Going back alone does not forget the save; it is dropped on the next arrival at Save, since
    // the earlier pages may have changed in between.
    EXPECT_EQ(wizard->State().savedFile, dir / "pics/Show.ini");
    Next();
    EXPECT_EQ(wizard->State().savedFile, "");
    Finish();
    // The file from the first save is still on disk, but the question depends on State, where
    // savedFile is now empty.
    EXPECT_EQ(LastMessage(), kStrings.Text(208)) << "must be saved again";
    EXPECT_TRUE(wizard->isVisible());

    // Finish on an earlier page ends the run with nothing to open.
    Back();
    Finish();
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(wizard->Outcome().finished);
    // The outcome counts as finished but names no file, even though one was saved earlier in this
    // run. A caller must look at savedFile before opening anything.
    EXPECT_EQ(wizard->Outcome().savedFile, "");
}

TEST_F(WizardPages, CdSaveWritesTheProject) {
    // The program folder the save copies from. libglimm-media.so and glimm.htm are left out on
    // purpose, so that the summary has something to report as not found.
    dir.Write("bin/Glimmora", "player");
    dir.Write("bin/libGlimm.so", "guard");
    dir.Write("bin/glimm-metafile", "helper");
    std::filesystem::permissions(dir / "bin/glimm-metafile", std::filesystem::perms::owner_all);
    dir.Write("cd/pics/a.jpg", "jpeg");
    Open(dir.path());
    ToAutorunPage(dir / "cd");
    Click(P::Autoplay, CWizard_Autoplay::kAutorun);
    EXPECT_TRUE(messages.shown.empty()) << "no Autorun.inf yet, no question";
    Next();
    Next();
    Next();
    Next();
    // Reached from Autoplay by four steps, over Window, Bg and Ctrl.
    ASSERT_EQ(Current(), P::Src);
    Type(P::Src, CWizard_Src::kFolder, dir / "cd/pics");
    Next();
    ASSERT_EQ(Current(), P::Save);
    EXPECT_FALSE(On(P::Save, CWizard_Save::kPcSave)->isEnabled());
    EXPECT_TRUE(On(P::Save, CWizard_Save::kCdSave)->isEnabled());
    // The checks announce what the save will write. The list is off because the source is a
    // folder, and the autorun check comes from the Autoplay page.
    EXPECT_TRUE(Checked(P::Save, CWizard_Save::kShowCheck));
    EXPECT_FALSE(Checked(P::Save, CWizard_Save::kListCheck));
    EXPECT_TRUE(Checked(P::Save, CWizard_Save::kAutoPlayCheck));
    EXPECT_TRUE(Checked(P::Save, CWizard_Save::kPlayerCheck));
    // On the CD route the target paths are filled in before saving, from the project folder; on
    // the PC route the show field starts empty.
    EXPECT_EQ(FieldText(P::Save, CWizard_Save::kShowField), dir / "cd/Show.ini");
    EXPECT_EQ(FieldText(P::Save, CWizard_Save::kAutoPlayField), dir / "cd/Autorun.inf");
    EXPECT_EQ(LabelText(P::Save, CWizard_Save::kCdResult), "");

    dialogs.files.push_back(dir / "cd/Show.ini");
    Click(P::Save, CWizard_Save::kCdSave);
    EXPECT_EQ(dialogs.CallsOf(wizard_test::Chooser::Save).back().start, dir / "cd/Show.ini");
    EXPECT_TRUE(Checked(P::Save, CWizard_Save::kAutoPlayCheck));
    EXPECT_TRUE(Checked(P::Save, CWizard_Save::kPlayerCheck));
    EXPECT_EQ(LabelText(P::Save, CWizard_Save::kCdResult),
              "The player's libraries were not copied (the player's program loader could not be "
              "told): the medium plays only where the suite is installed.\n"
              "Copy the project folder's contents to a USB stick, or burn them onto a CD.\n"
              "Copied: Glimmora, glimm-metafile, libGlimm.so. Not found: libglimm-media.so, "
              "glimm.htm. Windows: no Windows player (Glimmora.exe) was at hand, so on Windows "
              "the medium neither plays nor starts by itself.")
        << "a stand-in player is no program the loader can read, and the page says so";
    EXPECT_EQ(ReadWholeFile(dir / "cd/libGlimm.so"), "guard");
    EXPECT_EQ(ReadWholeFile(dir / "cd/glimm-metafile"), "helper");
    // Autorun.inf names Glimmora.exe although no Windows player was copied; the summary above is
    // what tells the user so.
    EXPECT_EQ(ReadWholeFile(dir / "cd/Autorun.inf"),
              "[AUTORUN]\r\nopen=Glimmora.exe\r\nicon=Glimmora.exe,0\r\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "cd/autorun.sh"));
    EXPECT_EQ(ReadWholeFile(dir / "cd/Glimmora"), "player");
    // The picture folder is written relative to the show file and with a backslash, so the show
    // finds its pictures wherever the medium is mounted.
    EXPECT_NE(ReadWholeFile(dir / "cd/Show.ini").find("IMAGEINFO=.\\pics"), std::string::npos);
    Finish();
    EXPECT_EQ(wizard->Outcome().savedFile, dir / "cd/Show.ini");
    EXPECT_TRUE(messages.shown.empty()) << LastMessage();
}

// A program folder without a player still saves the show, and the page says
// that the CD has no player instead of keeping the promise it made.
TEST_F(WizardPages, CdSaveWithoutAPlayerSaysSo) {
    dir.Write("cd/a.jpg", "jpeg");
    Open(dir / "cd");
    ToAutorunPage(dir / "cd");
    ToSavePage();
    // Before the save the check is only an intention; afterwards it must show what was really
    // copied, hence off below.
    EXPECT_TRUE(Checked(P::Save, CWizard_Save::kPlayerCheck));
    dialogs.files.push_back(dir / "cd/Show.ini");
    Click(P::Save, CWizard_Save::kCdSave);
    EXPECT_TRUE(std::filesystem::exists(dir / "cd/Show.ini"));
    EXPECT_FALSE(Checked(P::Save, CWizard_Save::kPlayerCheck));
    EXPECT_EQ(LabelText(P::Save, CWizard_Save::kCdResult), "Not found: Glimmora.");
    EXPECT_TRUE(messages.shown.empty()) << LastMessage();

    Back();
    Next();
    // The result belongs to one save, so coming back to the page clears it.
    EXPECT_EQ(LabelText(P::Save, CWizard_Save::kCdResult), "") << "a new visit, a new save";
}

// A CD with the Windows player beside a show of today's formats: the page
// says how many of its files will not show on Windows and a message lists
// them; nothing is converted.
TEST_F(WizardPages, CdSaveForAWindowsPlayerNamesWhatItCannotShow) {
    dir.Write("bin/Glimmora", "player");
    dir.Write("bin/Glimmora.exe", "MZ windows player");
    dir.Write("cd/pics/a.jpg", "jpeg");
    dir.Write("cd/pics/b.heic", "heic");
    dir.Write("cd/pics/c.mp4", "clip");
    Open(dir.path());
    ToAutorunPage(dir / "cd");
    // Stopping at Save as well keeps the loop from running forever if Src were passed over, since
    // Next leads nowhere from there; the assertion then reports it.
    while (Current() != P::Src && Current() != P::Save)
        Next();
    ASSERT_EQ(Current(), P::Src);
    Type(P::Src, CWizard_Src::kFolder, dir / "cd/pics");
    Next();
    ASSERT_EQ(Current(), P::Save);
    dialogs.files.push_back(dir / "cd/Show.ini");
    Click(P::Save, CWizard_Save::kCdSave);
    const std::string label = LabelText(P::Save, CWizard_Save::kCdResult);
    // Of the three pictures, b.heic and c.mp4 count and a.jpg does not. The newline in the search
    // makes sure the sentence starts a line of its own in the summary.
    EXPECT_NE(label.find("\n2 files will not show on Windows."), std::string::npos) << label;
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().icon, kit::MessageIcon::Warning);
    const std::string& listed = messages.shown.back().text;
    EXPECT_EQ(listed.rfind("A Windows player cannot show these files", 0), 0u) << listed;
    EXPECT_NE(listed.find(dir / "cd/pics/b.heic"), std::string::npos) << listed;
    EXPECT_NE(listed.find(dir / "cd/pics/c.mp4"), std::string::npos) << listed;
    // A file that Windows can show must not turn up in the warning.
    EXPECT_EQ(listed.find("a.jpg"), std::string::npos) << listed;
    EXPECT_EQ(ReadWholeFile(dir / "cd/pics/b.heic"), "heic") << "nothing is converted";
}

} // namespace

namespace {

// With a show open, the first page offers a medium of it (checked) or a new
// show; the pages show the choice's values, and switching back and forth
// between the two rebuilds them.
TEST_F(WizardPages, FirstPageChoosesBetweenTheOpenShowAndANewOne) {
    const std::string pictures = dir.MakeFolder("holiday");
    // The defaults come first, as they would overwrite the values set below.
    record.SetDefaults();
    record.imageInfo = pictures;
    record.imageInfoType = 1;
    record.timer = 9;
    record.skin = 3;
    record.fullScreen = 0;
    record.title = "Holiday";
    record.loaded = true;
    record.showFolder = pictures;
    record.settingsFileName = pictures + "/show.ini";
    Open(dir.path());
    // Stops the test here if the button is missing, because its text is read through the pointer
    // next.
    ASSERT_NE(On(P::Use, CWizard_Use::kOpenShow), nullptr);
    EXPECT_EQ(
        qobject_cast<QAbstractButton*>(On(P::Use, CWizard_Use::kOpenShow))->text().toStdString(),
        "Make a medium of the open show \"show.ini\"");
    EXPECT_TRUE(Checked(P::Use, CWizard_Use::kOpenShow));
    EXPECT_FALSE(On(P::Use, CWizard_Use::kNewShow)->toolTip().isEmpty());

    // What the later pages must show for a choice. For the open show the values follow from the
    // record: fullScreen 0 gives the own size, skin 3 the design at index 3, timer 9 the seconds.
    struct Step {
        int choice;
        bool ownSize;
        bool simpleDesign;
        std::string seconds;
    };
    // The open show comes twice, around the new one: the last round proves that its values return
    // after the new show's 5 seconds have replaced them.
    for (const Step& step : {Step{CWizard_Use::kOpenShow, true, true, "9"},
                             Step{CWizard_Use::kNewShow, false, false, "5"},
                             Step{CWizard_Use::kOpenShow, true, true, "9"}}) {
        SCOPED_TRACE(step.seconds);
        while (Current() != P::Use)
            Back();
        Click(P::Use, step.choice);
        Next();
        EXPECT_EQ(Checked(P::Window, CWizard_Window::kOwnSize), step.ownSize);
        Next();
        EXPECT_EQ(Checked(P::Bg, CWizard_Bg::kDesigns[3]), step.simpleDesign);
        Next();
        EXPECT_EQ(FieldText(P::Ctrl, CWizard_Ctrl::kSeconds), step.seconds);
    }

    // Without an open show the first page asks nothing of the kind.
    show::CShowParam none;
    // The record is emptied and the wizard opened again, so that its first page is built without
    // an open show.
    record = none;
    Open(dir.path());
    EXPECT_EQ(On(P::Use, CWizard_Use::kOpenShow), nullptr);
}

// A save over an existing show file asks first, naming what it holds; No
// writes nothing and keeps the page, Yes writes.
TEST_F(WizardPages, SaveOverAShowFileAsksAndNoWritesNothing) {
    const std::string pictures = dir.MakeFolder("holiday");
    show::CShowParam existing;
    existing.SetDefaults();
    existing.imageInfo = pictures;
    existing.title = "Mine";
    existing.fileVersion = "016002";
    const std::string file = pictures + "/Show.ini";
    ASSERT_TRUE(existing.WriteFile(file));
    // The file's bytes before either answer, to tell an untouched file from a rewritten one.
    const std::string before = ReadWholeFile(file);
    Open(dir.path());
    ToSavePage();
    // No must come first: it leaves the file as it was, so the Yes round meets the same existing
    // show and is asked the same question.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        // Without this the count of one below would include the message of the round before.
        messages.shown.clear();
        dialogs.files.push_back(file);
        messages.AnswerNext(yes);
        Click(P::Save, CWizard_Save::kPcSave);
        ASSERT_EQ(messages.shown.size(), 1u);
        const std::string& asked = messages.shown[0].text;
        EXPECT_EQ(asked.find("\"Show.ini\" already holds a picture show titled \"Mine\":"), 0u)
            << asked;
        EXPECT_NE(asked.find("- its title \"Mine\""), std::string::npos) << asked;
        // Unchanged bytes are expected exactly when the answer is No: for No both sides are true,
        // for Yes both are false. The next line ties savedFile to the answer in the same way.
        EXPECT_EQ(ReadWholeFile(file) == before, !yes);
        EXPECT_EQ(wizard->State().savedFile.empty(), !yes);
    }
}

// The summary of a medium runs longer than its place on the page: the window
// grows, the summary with it, and the buttons stay along the bottom right.
TEST_F(WizardPages, ALargerWindowGivesTheSummaryItsRoom) {
    dir.Write("cd/a.jpg", "jpeg");
    Open(dir / "cd");
    ToAutorunPage(dir / "cd");
    ToSavePage();
    // The area is found by its object name, so renaming it on the page makes this lookup return
    // null.
    auto* area = wizard->Page(P::Save)->findChild<QScrollArea*>(QStringLiteral("cdResultArea"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->widget(), On(P::Save, CWizard_Save::kCdResult)) << "the summary scrolls";
    const QSize smallest = wizard->size();
    // The wizard opens at its smallest size, so it can grow but not shrink.
    EXPECT_EQ(wizard->minimumSize(), smallest);
    EXPECT_LT(wizard->minimumSize().width(), wizard->maximumSize().width()) << "resizable";
    const QRect finishBefore = wizard->Button(CProjWizard::kFinish)->geometry();
    const int areaBefore = area->height();

    wizard->resize(smallest + QSize(200, 150));
    // Lets Qt deliver the pending resize and layout events before the new positions are read.
    QApplication::processEvents();
    // The button keeps its size and moves by the whole growth, 200 to the right and 150 down,
    // which holds it at the same distance from the bottom right corner.
    EXPECT_EQ(wizard->Button(CProjWizard::kFinish)->geometry(), finishBefore.translated(200, 150));
    EXPECT_LE(wizard->Button(CProjWizard::kCancel)->geometry().right(), wizard->width());
    // The summary has to receive at least all of the 150 added in height, and the line below
    // checks that it does not reach past the page in doing so.
    EXPECT_GE(area->height(), areaBefore + 150);
    EXPECT_LE(area->geometry().bottom(), wizard->Page(P::Save)->height());
}

} // namespace
