// The show wizard's rules without windows: page order, the project folder,
// the relative source, the settings file a save writes and the Quick Info markup.

#include "authoring/core/DesignPresets.h"
#include "authoring/core/ProjectFolderCheck.h"
#include "authoring/core/QuickInfoText.h"
#include "authoring/core/RelativeSource.h"
#include "authoring/core/WizardFlow.h"
#include "authoring/core/WizardState.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

using namespace authoring;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

namespace {

using P = WizardPage;
constexpr auto kPc = WizardTarget::Pc;
constexpr auto kCd = WizardTarget::Cd;
constexpr auto kWeb = WizardTarget::Web;

// Each row checks one page of one target in both directions, so a row is a step forwards and a
// step backwards from the same place. The ends stay put: Back on Use gives Use and Next on Save
// gives Save. Cd goes through Projekt and Autoplay before Window, Web through Projekt alone, and
// Pc from Use straight to Window.
TEST(WizardFlow, PageOrderForwardsAndBackwards) {
    struct Case {
        WizardTarget target;
        P from;
        P next;
        P back;
    };
    const Case cases[] = {
        {kPc, P::Use, P::Window, P::Use},          {kPc, P::Window, P::Bg, P::Use},
        {kPc, P::Bg, P::Ctrl, P::Window},          {kPc, P::Ctrl, P::Src, P::Bg},
        {kPc, P::Src, P::Save, P::Ctrl},           {kPc, P::Save, P::Save, P::Src},
        {kCd, P::Use, P::Projekt, P::Use},         {kCd, P::Projekt, P::Autoplay, P::Use},
        {kCd, P::Autoplay, P::Window, P::Projekt}, {kCd, P::Window, P::Bg, P::Autoplay},
        {kCd, P::Src, P::Save, P::Ctrl},           {kCd, P::Save, P::Save, P::Src},
        {kWeb, P::Use, P::Projekt, P::Use},        {kWeb, P::Projekt, P::Window, P::Use},
        {kWeb, P::Window, P::Bg, P::Projekt},      {kWeb, P::Save, P::Save, P::Src},
    };
    for (const Case& c : cases) {
        // One loop runs the whole table, so a failure needs the target and page numbers to tell
        // which row it came from.
        SCOPED_TRACE(testing::Message() << "target " << static_cast<int>(c.target) << " page "
                                        << static_cast<int>(c.from));
        EXPECT_EQ(NextPage(c.from, c.target), c.next);
        EXPECT_EQ(PreviousPage(c.from, c.target), c.back);
    }
}

// The first flag is off on Use, where there is no earlier page, and the second, for Next, is off
// on Save, where there is no later one. The third stays on for the four pages checked here.
TEST(WizardFlow, ButtonsAndQuickInfoPages) {
    EXPECT_EQ(ButtonsFor(P::Use), (WizardButtons{false, true, true}));
    EXPECT_EQ(ButtonsFor(P::Projekt), (WizardButtons{true, true, true}));
    // Coming back from Save, the page before it must offer Next again.
    EXPECT_EQ(ButtonsFor(P::Src), (WizardButtons{true, true, true}));
    EXPECT_EQ(ButtonsFor(P::Save), (WizardButtons{true, false, true}));
    // Walks the pages by number, so it relies on WizardPage counting up from 0 to kWizardPageCount
    // - 1. A page added to the enum is covered at once and has to hide the Quick Info unless it is
    // named in the condition below.
    for (int i = 0; i < kWizardPageCount; ++i) {
        const auto page = static_cast<P>(i);
        EXPECT_EQ(ShowsQuickInfo(page), page == P::Use || page == P::Projekt || page == P::Save)
            << i;
    }
}

// Runs CheckProjectFolder on typed texts and compares its whole answer: verdict, cleaned folder,
// message number and whether the field is to be emptied. An accepted text also changes the disk,
// because the folder is made during the check.
TEST(ProjectFolderCheck, Table) {
    TempDir dir;
    // A plain file, which two rows use as an obstacle: no folder can take its place, and none can
    // be made below it.
    dir.Write("file", "x");
    struct Case {
        std::string text;
        bool accepted;
        std::string folder;
        int message;
        bool clearField;
    };
    // Slashes alone give message 187 and an empty text gives 134, both clearing the field.
    // Relative texts such as "shows/new" also give 134 but stay in the field for the user to
    // correct. Accepted paths lose their trailing slashes, so "Show//" comes back as "Show", and
    // "a/b" shows that missing parents are made too. A folder that already exists is accepted as
    // it is.
    const Case cases[] = {
        {"/", false, "", 187, true},
        {"///", false, "", 187, true},
        {"", false, "", 134, true},
        {"Show", false, "", 134, false},
        {"shows/new", false, "", 134, false},
        {dir / "Show//", true, dir / "Show", 0, false},
        {dir / "a/b", true, dir / "a/b", 0, false},
        {dir.path(), true, dir.path(), 0, false},
        {dir / "file", false, "", 134, false},
        {dir / "file/below", false, "", 134, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ProjectFolderResult r = CheckProjectFolder(c.text);
        EXPECT_EQ(r.accepted, c.accepted);
        EXPECT_EQ(r.folder, c.folder);
        EXPECT_EQ(r.messageId, c.message);
        EXPECT_EQ(r.clearField, c.clearField);
        // The verdict alone does not prove the folder was made, so the disk is asked as well.
        if (c.accepted) {
            EXPECT_TRUE(std::filesystem::is_directory(c.folder)) << "created";
        }
    }
    // The reason for a refusal comes as separate text beside the message number, and must not be
    // empty when a file is in the way.
    EXPECT_FALSE(CheckProjectFolder(dir / "file").detail.empty()) << "says why";
}

// MakeSourceRelative shortens a source that lies in the folder of the settings file to "./" plus
// the rest, and hands back any of the outside sources listed here unchanged.
TEST(RelativeSource, Table) {
    TempDir dir;
    dir.MakeFolder("show/pics");
    dir.MakeFolder("Other");
    dir.MakeFolder("showtime");
    // The same folder under a name in other letters, as a medium without
    // letter case would have it.
    std::filesystem::create_directory_symlink(dir / "show", dir / "SHOW");
    // The file itself is not written: its name is enough to tell which folder is the base, here
    // "show".
    const std::string ini = dir / "show/Show.ini";
    // The base folder itself becomes "./", with or without a trailing slash. "showtime" starts
    // with the same letters as "show" but is a different folder, so a plain prefix comparison
    // would wrongly shorten it to a path inside the show.
    const std::pair<std::string, std::string> cases[] = {
        {dir / "show", "./"},
        {dir / "show/", "./"},
        {dir / "show/pics", "./pics"},
        {dir / "show/pics/list.txt", "./pics/list.txt"},
        {dir / "SHOW/pics", "./pics"},
        {dir / "Other", dir / "Other"},
        {dir / "showtime", dir / "showtime"},
        {"/elsewhere/pics", "/elsewhere/pics"},
    };
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(MakeSourceRelative(source, ini), expected) << source;

    // Two folders that differ only in letter case stay apart.
    dir.MakeFolder("Show/pics");
    // "SHOW" above was shortened because the link leads to the very same folder. "Show" is a real
    // folder of its own beside "show", so equal letters are not enough and the path stays full.
    // This needs a file system that tells upper from lower case.
    EXPECT_EQ(MakeSourceRelative(dir / "Show/pics", ini), dir / "Show/pics");
}

// The length-prefixed records of a written settings file, in file order.
std::vector<std::pair<std::string, std::string>> Records(const std::string& bytes) {
    // The records follow five text lines that end in CRLF. Each find starts where the last line
    // ended, and the 2 steps over the line break, so `at` ends on the first length byte.
    std::size_t at = 0;
    for (int line = 0; line < 5; ++line)
        at = bytes.find("\r\n", at) + 2;
    std::vector<std::pair<std::string, std::string>> records;
    while (at < bytes.size()) {
        // The length byte has to be read as unsigned: where char is signed, a record of 200 bytes
        // would otherwise give -56. The increment moves on to the text, which the length does not
        // count itself into.
        const auto length = static_cast<unsigned char>(bytes[at++]);
        const std::string record = bytes.substr(at, length);
        at += length;
        // Splits at the first "=", so a value may contain further ones. "WRAP=1" gives WRAP and 1,
        // and "CPR=" gives CPR with an empty value.
        const auto eq = record.find('=');
        records.emplace_back(record.substr(0, eq), record.substr(eq + 1));
    }
    return records;
}

// Follows one save from the wizard's state through the record to the bytes on disk. The whole list
// of keys is compared in order, so a key that is added, dropped or moved makes this test fail.
TEST(WizardSave, PcSaveWritesEveryKeyFromDefaultsAndTheWizard) {
    TempDir dir;
    dir.MakeFolder("show/pics");
    WizardState state;
    // Lies below the folder the settings file goes to, so the source can be stored relative to it.
    state.folderPath = dir / "show/pics";
    state.subfolders = true;
    state.repeat = true;
    state.timerOn = true;
    state.seconds = 7;
    // Stands for two stored values, FULLSCREEN 1 and SIZERATIO 90. The width and height below are
    // still written, although the full screen choice is on.
    state.sizeChoice = SizeChoice::Full90;
    state.width = 700;
    state.height = 500;
    // Red sits in the lowest byte: 0x84 is 132, 0x9C is 156 and 0xB4 is 180. The file stores them
    // as three separate keys.
    state.backgroundColor = 0x00B49C84; // RGB(132, 156, 180)
    state.design = 2;
    state.autoExit = true;

    show::CShowParam record;
    // Left over from the show edited before: a save starts from the defaults.
    record.title = "old title";
    record.opt2 = "secret";
    record.cpr = "(c)";
    record.bgsFile = "old.mp3";
    record.infoWidth = 999;
    const std::string ini = dir / "show/Show.ini";
    // The save gets the record by reference and refills it, so the old values set above must be
    // gone from the file. The last argument becomes the Fileversion line.
    ASSERT_TRUE(SaveShowSettings(state, record, ini, "016002"));
    EXPECT_EQ(state.savedFile, ini);
    EXPECT_EQ(state.folderPath, dir / "show/pics") << "the wizard keeps the full path";

    const std::string bytes = ReadWholeFile(ini);
    // Finding the text at position 0 means the file starts with it, which checks two of the lines
    // that Records skips.
    EXPECT_EQ(bytes.find("=======\r\nFileversion=016002\r\n"), 0u);
    // The source is written with a backslash, as ".\pics", although the state holds a full path
    // with forward slashes. INFOWIDTH 340 and the empty TITLE, CPR, BGS_FILE and OPT2 show that
    // the defaults replaced what the record held before.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"IMAGEINFO", ".\\pics"},
        {"WRAP", "1"},
        {"TIMER", "7"},
        {"AUTOEXIT", "1"},
        {"FULLSCREEN", "1"},
        {"SIZERATIO", "90"},
        {"WIDTH", "700"},
        {"HEIGHT", "500"},
        {"SHOWBUTTONS", "1"},
        {"SHOWERROR", "0"},
        {"IMAGEINFOTYPE", "1"},
        {"BGCOLOR_R", "132"},
        {"BGCOLOR_G", "156"},
        {"BGCOLOR_B", "180"},
        {"BUTTON_POS", "0"},
        {"CONTEXTMENU", "1"},
        {"OPT1", "0"},
        {"SKIN", "2"},
        {"CPR", ""},
        {"RECURSIV", "1"},
        {"INFOWIDTH", "340"},
        {"INFOHEIGHT", "100"},
        {"INFOAUTOOPEN", "0"},
        {"SHOWPATH", "0"},
        {"TITLE", ""},
        {"INFOTEXTSTOPTIMER", "0"},
        {"AUTOCLOSE", "0"},
        {"BGS_MUTE", "1"},
        {"BGS_REPEAT", "1"},
        {"BGS_FILE", ""},
        {"OPT2", ""},
    };
    const auto records = Records(bytes);
    // The one extra record is the CRC, which comes first and whose value is not compared. The
    // count is asserted because the lines below index into the records.
    ASSERT_EQ(records.size(), expected.size() + 1);
    EXPECT_EQ(records[0].first, "CRC");
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(records[i + 1], expected[i]) << i;
}

// Fills records straight from the state, without a file, to see how a size choice, a stopped timer
// and a list source are translated. Then it checks the proposed file name and a save that fails.
TEST(WizardSave, SizeChoiceTimerAndListSource) {
    TempDir dir;
    const std::string list = dir.Write("cd/lists/pictures.txt", "a.jpg\r\n");
    WizardState state;
    state.sourceType = WizardSource::List;
    state.listPath = list;
    // Set although the source is a list: the record must take the list and not this folder. It
    // becomes the source further down, once the type is switched.
    state.folderPath = dir / "ignored";
    state.timerOn = false;
    struct Case {
        SizeChoice choice;
        int fullScreen;
        int ratio;
    };
    // A full screen choice carries its percentage into the ratio, while OwnSize turns full screen
    // off and puts the ratio back to 100.
    for (const Case c : {Case{SizeChoice::Full100, 1, 100}, Case{SizeChoice::Full80, 1, 80},
                         Case{SizeChoice::OwnSize, 0, 100}}) {
        state.sizeChoice = c.choice;
        show::CShowParam record;
        FillShowSettings(state, "016002", record);
        EXPECT_EQ(record.fullScreen, c.fullScreen);
        EXPECT_EQ(record.sizeRatio, c.ratio);
        // A stored timer of 0 is how "off" is written. There is no separate switch in the record,
        // so the seconds in the state must not get through.
        EXPECT_EQ(record.timer, 0) << "timer off";
        EXPECT_EQ(record.imageInfoType, 2);
        EXPECT_EQ(record.imageInfo, list);
    }
    // The proposal is Show.ini beside the list file. For a folder source, checked last, it is
    // Show.ini inside the chosen folder.
    EXPECT_EQ(ProposedPcSettingsFile(state), dir / "cd/lists/Show.ini");
    state.listPath = "pictures.txt";
    EXPECT_EQ(ProposedPcSettingsFile(state), "pictures.txt");
    state.sourceType = WizardSource::Folder;
    EXPECT_EQ(ProposedPcSettingsFile(state), dir / "ignored/Show.ini");

    WizardState fresh;
    show::CShowParam record;
    // The folder of the target does not exist and the save does not make it, so it fails. The
    // state must then not claim a saved file.
    EXPECT_FALSE(SaveShowSettings(fresh, record, dir / "missing/x/Show.ini", "1"));
    EXPECT_TRUE(fresh.savedFile.empty()) << "nothing saved";
}

// The open show as the doc holds it after reading: full source path, the
// music relative to its folder, values no wizard page shows.
show::CShowParam OpenShow(TempDir& dir) {
    show::CShowParam record;
    // 2 marks a list file as the source, as 1 marks a folder, and imageInfo is read accordingly.
    record.imageInfoType = 2;
    record.imageInfo = dir.Write("holiday/list.txt", "a.jpg\r\n");
    record.title = "Holiday 2026";
    record.cpr = "(c) Ana";
    record.bgsFile = "music\\waves.mp3";
    record.infoAutoOpen = 1;
    record.infoWidth = 500;
    record.showPath = 0;
    record.opt1 = 1;
    record.opt2 = "secret";
    record.timer = 3;
    record.wrap = 1;
    record.skin = 3;
    record.fullScreen = 1;
    record.sizeRatio = 75; // no page choice stands for it
    record.bgColorR = 10;
    record.bgColorG = 20;
    record.bgColorB = 30;
    // Builds the single colour value from the three parts, so it has to come after them. 10, 20
    // and 30 are 0x0A, 0x14 and 0x1E and give 0x001E140A.
    record.ComposeColor();
    record.loaded = true;
    record.showFolder = dir / "holiday";
    record.settingsFileName = dir / "holiday/show.ini";
    return record;
}

// Opens a show in the wizard and saves it twice: untouched into its own file, then with two
// changed pages into another folder. The first save must lose nothing, and the second may change
// just what the user changed and the way the music is named.
TEST(WizardFromOpenShow, PagesStartFromTheShowAndASaveKeepsEveryValue) {
    TempDir dir;
    const show::CShowParam open = OpenShow(dir);
    WizardState state = WizardStateFromShow(open, dir / "start");
    EXPECT_EQ(state.openShowFile, dir / "holiday/show.ini");
    // The project folder comes from the second argument and not from the folder of the open show.
    EXPECT_EQ(state.projectFolder, dir / "start");
    EXPECT_EQ(state.sourceType, WizardSource::List);
    EXPECT_EQ(state.listPath, open.imageInfo);
    EXPECT_TRUE(state.timerOn);
    EXPECT_EQ(state.seconds, 3);
    EXPECT_TRUE(state.repeat);
    EXPECT_EQ(state.design, 3);
    EXPECT_EQ(state.backgroundColor, 0x001E140Au);
    // The show's 75 matches no choice on the page, so the page shows 80. The stored 75 must still
    // survive a save, as checked further down.
    EXPECT_EQ(state.sizeChoice, SizeChoice::Full80);
    // An open show is proposed under its own file name, in its own letters, instead of a new
    // Show.ini beside the list.
    EXPECT_EQ(ProposedPcSettingsFile(state), dir / "holiday/show.ini");

    // Saved unchanged in its own folder: nothing but the version differs.
    show::CShowParam same = open;
    // Works on a copy because the save writes into the record, and `open` is still needed as the
    // measure for both saves.
    ASSERT_TRUE(SaveShowSettings(state, same, dir / "holiday/show.ini", "016002"));
    testing_support::ScriptedMessages messages;
    show::CShowParam back;
    ASSERT_TRUE(back.ReadFile(dir / "holiday/show.ini", messages));
    show::CShowParam expected = open;
    expected.fileVersion = "016002";
    EXPECT_TRUE(back.SameStoredValues(expected));
    EXPECT_EQ(back.bgsFile, "music\\waves.mp3");
    EXPECT_EQ(back.sizeRatio, 75) << "a page left as it was keeps the show's own value";

    // A medium in another folder: the page values the user changed, the
    // rest kept, the music still naming the same file.
    state.timerOn = false;
    state.sizeChoice = SizeChoice::OwnSize;
    // Starts again from the untouched show, so the first save has no influence on the values
    // below.
    show::CShowParam medium = open;
    dir.MakeFolder("usb");
    ASSERT_TRUE(SaveShowSettings(state, medium, dir / "usb/Show.ini", "016002"));
    EXPECT_EQ(medium.timer, 0);
    EXPECT_EQ(medium.fullScreen, 0);
    EXPECT_EQ(medium.title, "Holiday 2026");
    EXPECT_EQ(medium.cpr, "(c) Ana");
    EXPECT_EQ(medium.infoAutoOpen, 1);
    EXPECT_EQ(medium.infoWidth, 500);
    EXPECT_EQ(medium.showPath, 0);
    EXPECT_EQ(medium.opt2, "secret");
    // "music\waves.mp3" was relative to the holiday folder. Seen from usb it would name another
    // file, so it is resolved against the old folder and stored in full, with forward slashes.
    EXPECT_EQ(medium.bgsFile, dir / "holiday/music/waves.mp3")
        << "outside the medium's folder the name is a full one";
}

// The record still holds the old show, but the state was not made from one. That must be enough
// for FillShowSettings to drop the old title, music, timer of 3 and ratio of 75.
TEST(WizardFromOpenShow, ANewShowStillStartsFromTheDefaults) {
    TempDir dir;
    show::CShowParam record = OpenShow(dir);
    WizardState state; // what "Start a new show" and no open show give
    state.folderPath = dir / "holiday";
    FillShowSettings(state, "016002", record);
    EXPECT_EQ(record.title, "");
    EXPECT_EQ(record.bgsFile, "");
    EXPECT_EQ(record.timer, 5);
    EXPECT_EQ(record.sizeRatio, 100);
    // As File > New: the author's paths stay off the screens of others.
    EXPECT_EQ(record.showPath, 0);
}

// Compares an existing show with three replacements and checks the text of the question: first
// what the file holds, then what would be lost, then the question itself.
TEST(WizardFromOpenShow, ReplaceQuestionNamesWhatTheFileHoldsAndWhatIsLost) {
    TempDir dir;
    const show::CShowParam existing = OpenShow(dir);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // on their argument alone.
        void (*change)(show::CShowParam&);
        std::vector<std::string> lost; ///< lines after "Replacing it loses:"; empty: all kept
    };
    const Case cases[] = {
        {"the same show", [](show::CShowParam&) {}, {}},
        {"defaults",
         [](show::CShowParam& r) {
             // SetDefaults would wipe the source too. Keeping it leaves the pictures out of the
             // expected losses, so this row covers the other settings.
             const std::string source = r.imageInfo;
             r.SetDefaults();
             r.imageInfo = source;
             r.imageInfoType = 2;
         },
         {"- its title \"Holiday 2026\"", "- its copyright \"(c) Ana\"",
          "- its background music \"music\\waves.mp3\"", "- the info window that opens by itself",
          "- the timer of 3 seconds", "- the simple design", "- its password"}},
        {"another source and timer",
         [](show::CShowParam& r) {
             r.imageInfoType = 1;
             r.imageInfo = "/elsewhere";
             r.timer = 0;
         },
         {"- its pictures from the image list \"list.txt\"", "- the timer of 3 seconds"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show::CShowParam replacement = existing;
        c.change(replacement);
        const std::string text = ReplaceShowQuestion("show.ini", existing, replacement);
        // The opening describes the existing show, so it is the same in the three rows. Files are
        // named without their folder: "music\waves.mp3" appears as "waves.mp3".
        EXPECT_EQ(text.find("\"show.ini\" already holds a picture show titled \"Holiday 2026\":\n"
                            "the image list \"list.txt\", background music \"waves.mp3\"."),
                  0u)
            << text;
        EXPECT_NE(text.find("\n\nReplace the file?"), std::string::npos) << text;
        EXPECT_EQ(text.find("secret"), std::string::npos) << "the password is never shown";
        if (c.lost.empty()) {
            EXPECT_NE(text.find("The new show keeps all of it."), std::string::npos) << text;
            continue;
        }
        std::string lines = "Replacing it loses:";
        for (const std::string& line : c.lost)
            lines += "\n" + line;
        // The heading in front and the blank line behind pin the block at both ends, so an
        // unexpected extra loss makes the search fail as well.
        EXPECT_NE(text.find(lines + "\n\n"), std::string::npos) << text;
    }
}

// A test play shows the design and not the user's pictures: a 600 by 400 window that does not exit
// by itself, with emptyListPicture set to cope with having no images.
TEST(WizardSave, TestPlayRecord) {
    const show::CShowParam r = TestPlaySettings(0, DesignPresetColor(0));
    EXPECT_EQ(r.skin, 0);
    EXPECT_EQ(r.bgColor, 0x00505050u);
    EXPECT_TRUE(r.emptyListPicture);
    EXPECT_EQ(r.fullScreen, 0);
    EXPECT_EQ(r.width, 600);
    EXPECT_EQ(r.height, 400);
    EXPECT_EQ(r.autoExit, 0);
    EXPECT_EQ(r.imageInfoType, 1);
}

// Preset 2 has the same value as the colour in the save test, RGB(132, 156, 180). The other three
// are greys with equal parts, so a swapped byte order would show up in preset 2 alone.
TEST(DesignPresets, Colours) {
    EXPECT_EQ(DesignPresetColor(0), 0x00505050u);
    EXPECT_EQ(DesignPresetColor(1), 0x00A0A0A0u);
    EXPECT_EQ(DesignPresetColor(2), 0x00B49C84u);
    EXPECT_EQ(DesignPresetColor(3), 0x007F7F7Fu);
}

TEST(QuickInfoText, Markup) {
    using F = InfoFont;
    struct Case {
        const char* line;
        std::vector<InfoPiece> pieces;
    };
    // Tags work in either letter case, even mixed within a pair, and do not appear in the pieces.
    // An unclosed tag lasts to the end of the line. A lone "<" and the unsupported <i> stay as
    // text, and spaces beside a tag are kept.
    const Case cases[] = {
        {"plain text", {{"plain text", F::Plain}}},
        {"", {}},
        {"<H1>Title</H1>", {{"Title", F::Heading1}}},
        {"<h2>Sub</h2> rest", {{"Sub", F::Heading2}, {" rest", F::Plain}}},
        {"a <b>bold</B> c", {{"a ", F::Plain}, {"bold", F::Bold}, {" c", F::Plain}}},
        {"<B>open to the end", {{"open to the end", F::Bold}}},
        {"x < y <i>", {{"x < y <i>", F::Plain}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInfoLine(c.line), c.pieces) << c.line;
}

TEST(QuickInfoText, LinesAndMissingFile) {
    // Both kinds of line end are accepted, and an empty line between others is kept because it
    // makes a gap in the text.
    EXPECT_EQ(SplitInfoLines("a\r\nb\n\nc"), (std::vector<std::string>{"a", "b", "", "c"}));
    std::string many;
    for (int i = 0; i < 300; ++i)
        many += "line\r\n";
    // The text is cut at 256 lines, so 44 of the 300 are dropped.
    EXPECT_EQ(SplitInfoLines(many).size(), 256u);
    // The two bytes are the UTF-8 form of "ö". The literal is split after them because a hex
    // escape takes in every hex digit that follows, and the "ff" would become part of it.
    EXPECT_EQ(MissingInfoFileLine("x.txt"), "Hilfedatei: x.txt kann nicht ge\xC3\xB6"
                                            "ffnet werden !");
}

} // namespace
