/*
 * Sets up a small show in a temporary folder, has PrepareEditShow make its picture source ready
 * for editing, and compares the result with the settings, the files on disk and the questions
 * asked. A test first names the source, then queues the answers, and only then makes the call,
 * because the answers are used up while it runs. The settings, the messages and the folder belong
 * to the fixture. A test that loops over cases therefore runs SetUp again and clears away what the
 * case before left behind.
 */
#include "authoring/core/EditShowOpening.h"

#include "kit/core/Ascii.h"
#include "kit/core/StringTable.h"
#include "show/PlayList.h"
#include "show/ShowConstants.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using authoring::PrepareEditShow;
using testing_support::ReadWholeFile;
using testing_support::ScriptedMessages;

namespace {

// A saved show in "show/" whose pictures lie in "show/pics" (one below in "deep").
class EditShowOpening : public ::testing::Test {
protected:
    // Looped tests call this again for each case to get default settings and a fresh show.ini. It
    // deletes nothing and leaves the messages alone, so lists, backups and old questions have to
    // be removed by the test itself.
    void SetUp() override {
        dir_.Write("show/pics/a.jpg", "x");
        dir_.Write("show/pics/deep/b.gif", "x");
        dir_.Write("show/top.jpg", "x");
        settings_.SetDefaults();
        settings_.loaded = true;
        settings_.showFolder = dir_ / "show";
        settings_.settingsFileName = dir_ / "show/show.ini";
        ASSERT_TRUE(settings_.WriteFile(settings_.settingsFileName));
    }
    void Source(int type, const std::string& info) {
        settings_.imageInfoType = type;
        settings_.imageInfo = info;
    }
    // Text 101 is the question whether to make a list. It is looked up rather than spelled out, so
    // a new wording in the string table does not break these tests.
    std::string Question() const { return kit::StringTable(kit::Program::Montarra).Text(101); }
    // Reads the list back from disk and also checks that its check line fits. The entries come
    // back as full paths, which is why the expected values start with the temporary folder.
    std::vector<std::string> ListEntries(const std::string& path) {
        show::PlayList list;
        list.LoadListFile(path);
        EXPECT_TRUE(list.IsIntact());
        return list.Entries().Lines();
    }
    // A fresh record is read from the file, not taken from settings_, so a change made only in
    // memory would be noticed.
    show::CShowParam SavedRecord() {
        show::CShowParam read;
        EXPECT_TRUE(read.ReadFile(settings_.settingsFileName, messages_));
        return read;
    }

    testing_support::TempDir dir_;
    ScriptedMessages messages_;
    show::CShowParam settings_;
};

TEST_F(EditShowOpening, ConversionOfEachSourceType) {
    struct Case {
        const char* name;
        int type;
        std::string info;
        int recursiv;
        std::vector<std::string> entries;
    };
    // With recursiv 0 the folder show/pics gives a.jpg alone, with 1 also deep/b.gif. The source
    // "./" means the show folder, so there top.jpg is found and the pictures below in pics are
    // left out.
    const Case cases[] = {
        {"one picture",
         show::kSourcePicture,
         dir_ / "show/pics/a.jpg",
         0,
         {dir_ / "show/pics/a.jpg"}},
        {"a folder", show::kSourceFolder, dir_ / "show/pics", 0, {dir_ / "show/pics/a.jpg"}},
        {"a folder with subfolders",
         show::kSourceFolder,
         dir_ / "show/pics",
         1,
         {dir_ / "show/pics/a.jpg", dir_ / "show/pics/deep/b.gif"}},
        {"the show folder itself", show::kSourceFolder, "./", 0, {dir_ / "show/top.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // A list left by the case before would bring up a second question, and only one answer is
        // queued.
        std::filesystem::remove(dir_ / "show/Showlist.txt");
        Source(c.type, c.info);
        settings_.recursiv = c.recursiv;
        messages_.AnswerNext(true);
        const auto prepared = PrepareEditShow(settings_, messages_);
        ASSERT_TRUE(prepared);
        // The messages pile up over the cases, so only the latest one is looked at.
        EXPECT_EQ(messages_.shown.back().text, Question());
        EXPECT_TRUE(prepared->converted);
        EXPECT_TRUE(prepared->settingsWritten);
        // The result names the list relative to the show folder, while the settings keep the full
        // path.
        EXPECT_EQ(prepared->listPath, "Showlist.txt");
        EXPECT_EQ(prepared->showFolder, dir_ / "show");
        EXPECT_EQ(ListEntries(dir_ / "show/Showlist.txt"), c.entries);
        EXPECT_EQ(settings_.imageInfoType, show::kSourceList);
        const show::CShowParam saved = SavedRecord();
        EXPECT_EQ(saved.imageInfoType, show::kSourceList);
        // Letter case is ignored here, so the saved record may spell the path in other letters
        // than the folder does.
        EXPECT_EQ(kit::AsciiLower(saved.imageInfo), kit::AsciiLower(dir_ / "show/Showlist.txt"));
        EXPECT_TRUE(authoring::CanEditListDirectly(settings_)) << "a second Edit Show asks nothing";
    }
}

TEST_F(EditShowOpening, AWritableTxtListOpensWithoutAQuestion) {
    // The capital extension checks that .TXT counts as .txt, and the subfolder checks that it
    // stays in listPath.
    dir_.Write("show/Lists/My.TXT", "top.jpg\r\n");
    Source(show::kSourceList, dir_ / "show/Lists/My.TXT");
    const auto prepared = PrepareEditShow(settings_, messages_);
    ASSERT_TRUE(prepared);
    EXPECT_TRUE(messages_.shown.empty());
    EXPECT_FALSE(prepared->converted);
    EXPECT_EQ(prepared->listPath, "Lists/My.TXT");
}

// Neither list can be edited directly: one has another extension, the other is read-only. Both
// bring up question 101, and Yes opens the list itself without making a Showlist.txt.
TEST_F(EditShowOpening, OtherListsAskAndThenOpenUnchanged) {
    const std::string readOnly = dir_.Write("show/fixed.txt", "top.jpg\r\n");
    ::chmod(readOnly.c_str(), 0444);
    dir_.Write("show/list.lst", "top.jpg\r\n");
    const bool root = ::access(readOnly.c_str(), W_OK) == 0;
    for (const std::string& name : {std::string("list.lst"), std::string("fixed.txt")}) {
        if (name == "fixed.txt" && root)
            continue; // the superuser may write any file
        SCOPED_TRACE(name);
        // The texts are compared as a whole below, so the question of the case before must go
        // first.
        messages_.shown.clear();
        Source(show::kSourceList, dir_ / "show" + "/" + name);
        messages_.AnswerNext(true);
        const auto prepared = PrepareEditShow(settings_, messages_);
        ASSERT_TRUE(prepared);
        EXPECT_EQ(messages_.Texts(), std::vector<std::string>{Question()});
        EXPECT_FALSE(prepared->converted);
        EXPECT_EQ(prepared->listPath, name);
        EXPECT_EQ(settings_.imageInfo, dir_ / "show" + "/" + name);
    }
}

TEST_F(EditShowOpening, NoLeavesEverythingAsItWas) {
    Source(show::kSourceFolder, dir_ / "show/pics");
    const std::string before = ReadWholeFile(settings_.settingsFileName);
    // No answer is queued, and the scripted messages then count as a No.
    EXPECT_FALSE(PrepareEditShow(settings_, messages_));
    EXPECT_EQ(settings_.imageInfoType, show::kSourceFolder);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "show/Showlist.txt"));
    EXPECT_EQ(ReadWholeFile(settings_.settingsFileName), before);
}

// An existing list in the show folder may hold the author's texts and
// sounds: converting offers it instead of writing over it.
TEST_F(EditShowOpening, AnExistingShowlistIsOfferedBeforeItIsReplaced) {
    // The [INFO] text would not come out of a conversion of show/pics, so finding these bytes
    // again proves that the list was left alone.
    const std::string mine = "top.jpg;[INFO]=my text\r\n";
    struct Case {
        const char* name;
        const char* existing;
        kit::Answer answer;
        bool opens;
        bool replaced;
    };
    const Case cases[] = {
        {"Yes uses it", "Showlist.txt", kit::Answer::Yes, true, false},
        {"No replaces it, keeping a backup", "Showlist.txt", kit::Answer::No, true, true},
        {"Cancel leaves everything", "Showlist.txt", kit::Answer::Cancel, false, false},
        {"found in another letter case", "showlist.txt", kit::Answer::Yes, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Both spellings are removed, because they are two different files where the file system
        // tells letter case apart.
        std::filesystem::remove(dir_ / "show/Showlist.txt");
        std::filesystem::remove(dir_ / "show/showlist.txt");
        std::filesystem::remove(dir_ / "show/Showlist.bak");
        const std::string existing = dir_.Write(std::string("show/") + c.existing, mine);
        Source(show::kSourceFolder, dir_ / "show/pics");
        const std::string recordBefore = ReadWholeFile(settings_.settingsFileName);
        messages_.shown.clear();
        messages_.AnswerNext(true); // convert
        // Answers are taken in the order they were queued: first whether to convert, then what to
        // do with the list already there.
        messages_.AnswerNext(c.answer);
        const auto prepared = PrepareEditShow(settings_, messages_);
        ASSERT_EQ(messages_.shown.size(), 2u) << "no second question about the same file";
        // The second question names the file as it is really spelled, with its full path.
        EXPECT_NE(messages_.shown[1].text.find(existing), std::string::npos);
        EXPECT_EQ(prepared.has_value(), c.opens);
        EXPECT_EQ(std::filesystem::exists(dir_ / "show/Showlist.txt") &&
                      std::filesystem::exists(dir_ / "show/showlist.txt"),
                  false)
            << "never a second list beside the first";
        // Cancel at the second question also takes back the Yes to the first: source, settings
        // file and list are as before.
        if (!c.opens) {
            EXPECT_EQ(settings_.imageInfoType, show::kSourceFolder);
            EXPECT_EQ(ReadWholeFile(settings_.settingsFileName), recordBefore);
            EXPECT_EQ(ReadWholeFile(existing), mine);
            continue;
        }
        EXPECT_EQ(settings_.imageInfoType, show::kSourceList);
        // The list found is used under its own spelling, so showlist.txt does not turn into
        // Showlist.txt in the settings or in listPath.
        EXPECT_EQ(authoring::SourcePathOf(settings_), existing);
        EXPECT_EQ(prepared->listPath, c.existing);
        if (c.replaced) {
            // The default settings leave subfolders out, so deep/b.gif is missing from the new
            // list.
            EXPECT_EQ(ListEntries(existing), std::vector<std::string>{dir_ / "show/pics/a.jpg"});
            EXPECT_EQ(ReadWholeFile(dir_ / "show/Showlist.bak"), mine);
        } else {
            EXPECT_EQ(ReadWholeFile(existing), mine);
        }
    }
}

TEST_F(EditShowOpening, AShowNeverSavedGetsItsListButNoSettingsFile) {
    // SetUp has already written this file. It must go too, or the last check would find it.
    std::filesystem::remove(settings_.settingsFileName);
    settings_.settingsFileName.clear();
    Source(show::kSourcePicture, dir_ / "show/top.jpg");
    messages_.AnswerNext(true);
    const auto prepared = PrepareEditShow(settings_, messages_);
    ASSERT_TRUE(prepared);
    EXPECT_TRUE(prepared->converted);
    EXPECT_FALSE(prepared->settingsWritten);
    // The new source has been saved nowhere yet, so the settings stay marked as changed.
    EXPECT_TRUE(settings_.modified);
    EXPECT_EQ(settings_.imageInfo, dir_ / "show/Showlist.txt");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "show/show.ini"));
}

TEST_F(EditShowOpening, AListOutsideTheShowFolderIsEditedByItsFullPath) {
    const std::string list = dir_.Write("elsewhere/list.txt", "a.jpg\r\n");
    Source(show::kSourceList, list);
    const auto prepared = PrepareEditShow(settings_, messages_);
    ASSERT_TRUE(prepared);
    // The path is not turned into one that climbs out with "../", as is done for sound names.
    EXPECT_EQ(prepared->listPath, list);
}

} // namespace
