// The sheet's rules without its window: window sizes, the source field, the
// range message and the record of a test play.

#include "authoring/core/ShowSettingsForm.h"
#include "authoring/core/TransitionNames.h"

#include <gtest/gtest.h>

namespace {

using authoring::ShowSettingsForm;
using authoring::WindowSize;

// Reading and storing are not mirror images, hence two tables. A record with fullScreen 0 and
// ratio 80 reads as Partial, yet Partial stores 0 and 100, so the odd ratio does not survive. A
// fullScreen of 2 reads like 1.
TEST(WindowSize, FillAndStoreMapping) {
    const struct {
        int fullScreen;
        int ratio;
        // Empty when the picture is full screen with a ratio that no choice stands for, such as 95
        // or 50.
        std::optional<WindowSize> choice;
    } cases[] = {
        {1, 100, WindowSize::Full},   {1, 90, WindowSize::Ninety}, {1, 80, WindowSize::Eighty},
        {1, 95, std::nullopt},        {1, 50, std::nullopt},       {0, 100, WindowSize::Partial},
        {0, 80, WindowSize::Partial}, {2, 90, WindowSize::Ninety},
    };
    for (const auto& c : cases)
        EXPECT_EQ(authoring::WindowSizeOf(c.fullScreen, c.ratio), c.choice)
            << c.fullScreen << " " << c.ratio;

    const struct {
        std::optional<WindowSize> choice;
        int fullScreen;
        int ratio;
    } stores[] = {
        {WindowSize::Full, 1, 100},    {WindowSize::Ninety, 1, 90}, {WindowSize::Eighty, 1, 80},
        {WindowSize::Partial, 0, 100}, {std::nullopt, 7, 61},
    };
    for (const auto& s : stores) {
        // 7 and 61 are values that no choice writes. The four real choices must therefore
        // overwrite both fields, and the empty choice must leave both as they were, so an unusual
        // ratio in a record is not lost.
        show::CShowParam record;
        record.fullScreen = 7;
        record.sizeRatio = 61;
        authoring::ApplyWindowSize(s.choice, record);
        EXPECT_EQ(record.fullScreen, s.fullScreen);
        EXPECT_EQ(record.sizeRatio, s.ratio);
    }
}

// A leading dot with either slash is dropped and the rest is joined to the show folder with
// exactly one slash: ".\pics" in "/shows/a" gives "/shows/a/pics", and a folder that already ends
// in a slash gives the same. Absolute paths pass through unchanged, and a drive letter counts as
// absolute even when it stands alone as "d:".
TEST(SourceField, PathRules) {
    const struct {
        const char* imageInfo;
        const char* showFolder;
        const char* shown;
    } cases[] = {
        {"./", "/shows/a", "/shows/a"},
        {".\\", "/shows/a", "/shows/a"},
        {".\\pics", "/shows/a", "/shows/a/pics"},
        {"./pics/list.txt", "/shows/a", "/shows/a/pics/list.txt"},
        {"pics", "/shows/a", "/shows/a/pics"},
        {"pics", "/shows/a/", "/shows/a/pics"},
        {"/photos/x.jpg", "/shows/a", "/photos/x.jpg"},
        {"C:\\show\\x.jpg", "/shows/a", "C:\\show\\x.jpg"},
        {"d:", "/shows/a", "d:"},
        {"", "/shows/a", "/shows/a"},
        // A show never saved has no folder: the source stays relative.
        {"./pics", "", "pics"},
        {"./", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(authoring::SourceFieldText(c.imageInfo, c.showFolder), c.shown)
            << c.imageInfo << " in " << c.showFolder;
}

TEST(CopyrightSuggestion, NamesTheAuthorAndTheYearOrNothing) {
    const struct {
        std::string fullName;
        std::string suggested;
    } cases[] = {
        {"Anna Berg", "Copyright (c) 2027 Anna Berg"},
        // The account's other fields (room, telephone) follow commas.
        {"Anna Berg,,,", "Copyright (c) 2027 Anna Berg"},
        {" Anna Berg ,Room 4", "Copyright (c) 2027 Anna Berg"},
        // No full name: nothing to put on every picture.
        {"", ""},
        {",,,", ""},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(authoring::CopyrightSuggestion(c.fullName, 2027), c.suggested)
            << "'" << c.fullName << "'";
}

TEST(RangeCheck, MessageNamesTheBounds) {
    EXPECT_EQ(authoring::RangeMessage({380, 2048}),
              "Please enter an integer between 380 and 2048.");
    // Pins the limits themselves as well as the wording: changing kSecondsRange from 1 to 65 fails
    // here.
    EXPECT_EQ(authoring::RangeMessage(authoring::kSecondsRange),
              "Please enter an integer between 1 and 65.");
}

TEST(ShowSettingsForm, FillTakesTimerSizeSourceAndCopyright) {
    show::CShowParam record;
    // A timer of 0 means switched off. The form keeps that in timerOn and still offers 5 seconds,
    // so the seconds field holds a value inside its range of 1 to 65.
    record.timer = 0;
    record.fullScreen = 0;
    record.imageInfo = "./";
    record.showFolder = "/shows/a";
    record.cpr = "(c) me";
    const ShowSettingsForm form = ShowSettingsForm::Fill(record);
    EXPECT_FALSE(form.timerOn);
    EXPECT_EQ(form.seconds, 5);
    EXPECT_EQ(form.windowSize, WindowSize::Partial);
    // The three source fields start out equal, whatever the source type is; "./" has become the
    // show folder in each. The type matters only when the form is stored.
    EXPECT_EQ(form.pictureField, "/shows/a");
    EXPECT_EQ(form.folderField, "/shows/a");
    EXPECT_EQ(form.listField, "/shows/a");
    EXPECT_TRUE(form.copyrightOn);
    EXPECT_EQ(form.copyrightText, "(c) me");
}

// Type 0 takes the picture field, 1 the folder field and 2 the list field, which is also the order
// of the expected array. All three fields are filled with different paths, so reading the wrong
// one shows up at once. The show folder must stay as it was.
TEST(ShowSettingsForm, StoreTakesTheFieldOfTheSourceType) {
    for (int type : {0, 1, 2}) {
        show::CShowParam record;
        record.showFolder = "/shows/a";
        ShowSettingsForm form = ShowSettingsForm::Fill(record);
        form.pictureField = "/p.jpg";
        form.folderField = "/folder";
        form.listField = "/list.txt";
        form.values.imageInfoType = type;
        EXPECT_TRUE(form.Store(record));
        const char* expected[] = {"/p.jpg", "/folder", "/list.txt"};
        EXPECT_EQ(record.imageInfo, expected[type]);
        EXPECT_EQ(record.showFolder, "/shows/a");
        EXPECT_TRUE(record.modified);
    }
}

// Store does two things with a change: it returns true and it sets the record's modified flag.
// Each row edits a single value, so a field left out of the comparison fails under its own name.
TEST(ShowSettingsForm, AnyStoredValueIsAChangeAndOnlyASaveClearsTheFlag) {
    struct Row {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*edit)(ShowSettingsForm&);
    };
    const Row rows[] = {
        {"copyright text alone", [](ShowSettingsForm& f) { f.copyrightText = "(c) 2024 Me"; }},
        {"copyright switched off", [](ShowSettingsForm& f) { f.copyrightOn = false; }},
        {"password", [](ShowSettingsForm& f) { f.values.opt2 = "pw"; }},
        {"background sound", [](ShowSettingsForm& f) { f.values.bgsFile = "a.wav"; }},
        {"title", [](ShowSettingsForm& f) { f.values.title = "Holidays"; }},
    };
    for (const Row& row : rows) {
        show::CShowParam record;
        record.cpr = "(c) me";
        // Cleared by hand so that a set flag further down can only come from Store.
        record.modified = false;
        ShowSettingsForm form = ShowSettingsForm::Fill(record);
        row.edit(form);
        EXPECT_TRUE(form.Store(record)) << row.name;
        EXPECT_TRUE(record.modified) << row.name;

        // A second OK without changes keeps the first one's mark.
        ShowSettingsForm again = ShowSettingsForm::Fill(record);
        // The result speaks of this one call, while the flag remembers earlier changes too. Store
        // must therefore return false here without writing that false into modified, or a pending
        // change would be forgotten before it is saved.
        EXPECT_FALSE(again.Store(record)) << row.name;
        EXPECT_TRUE(record.modified) << row.name << ": an unchanged OK cleared the change";
    }
}

// The record for a test play starts from the defaults and takes over only some values of the form.
// The source, timer and autoExit are set to unusual values here to show that they are not carried
// along.
TEST(ShowSettingsForm, TestPlayRecordIsFreshWithThePagesLook) {
    show::CShowParam record;
    record.timer = 9;
    record.imageInfo = "/shows/a/list.txt";
    record.imageInfoType = 2;
    record.autoExit = 1;
    record.width = 700;
    record.height = 500;
    record.skin = 2;
    record.bgColorR = 1;
    record.bgColorG = 2;
    record.bgColorB = 3;
    // Derives the packed bgColor from the three components set above.
    record.ComposeColor();

    ShowSettingsForm form = ShowSettingsForm::Fill(record);
    // Changed after Fill, so the test play has to follow the form as it stands now and not the
    // record it came from.
    form.windowSize = WindowSize::Partial;
    show::CShowParam test = form.TestPlayRecord();
    EXPECT_EQ(test.skin, 2);
    // Red sits in the lowest byte: 1 + (2 << 8) + (3 << 16) is 0x030201.
    EXPECT_EQ(test.bgColor, 0x030201u);
    EXPECT_EQ(test.bgColorG, 2);
    EXPECT_EQ(test.autoExit, 0);
    EXPECT_TRUE(test.emptyListPicture);
    EXPECT_EQ(test.fullScreen, 0);
    EXPECT_EQ(test.sizeRatio, 100);
    EXPECT_EQ(test.width, 700);
    EXPECT_EQ(test.height, 500);
    // Everything else is the defaults: the current directory as a folder show.
    EXPECT_EQ(test.timer, 5);
    EXPECT_EQ(test.imageInfo, "./");
    EXPECT_EQ(test.imageInfoType, 1);

    // With a full-screen choice the width of 700 is not taken over as it is with Partial; it comes
    // out as 620.
    form.windowSize = WindowSize::Eighty;
    test = form.TestPlayRecord();
    EXPECT_EQ(test.fullScreen, 1);
    EXPECT_EQ(test.sizeRatio, 80);
    EXPECT_EQ(test.width, 620);
}

} // namespace

// The summary's transitions line, as the player takes the settings.
TEST(TransitionSummary, NamesWhatThePlayerPlays) {
    struct Row {
        int transition, transTime, motion;
        const char* line;
    };
    for (const Row r :
         {Row{0, 1000, 0, ""}, Row{1, 1000, 0, "Transition: Cross-fade, 1000 ms"},
          Row{7, 90000, 0, "Transition: Push from the left, 1000 ms"},
          Row{12, 400, 2, "Transition: A different one for each picture, 400 ms; Pan and zoom out"},
          Row{0, 700, 1, "Transition: Cut (none); Pan and zoom in"}, Row{40, 700, 9, ""}}) {
        show::CShowParam settings;
        settings.transition = r.transition;
        settings.transTime = r.transTime;
        settings.motion = r.motion;
        EXPECT_EQ(authoring::TransitionSummary(settings), r.line) << r.transition;
    }
}
