/*
 * Edits small list files through a session and compares what is written with the expected bytes.
 * Edits address entries by row number; comment lines and the check line have no number, yet
 * comments keep their place in the file. Most of the flow is load, edit by row, save and read
 * back, with the check line cut out before comparing because a save renews it. Other tests cover
 * the backup, the question before a stranger's file is replaced, the states handed to a listener
 * for undo, and the way a drop position becomes a move or an insertion.
 */
#include "authoring/core/EditShowSession.h"

#include "kit/core/StringTable.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using authoring::EditShowSession;
using testing_support::ReadWholeFile;

namespace {

using Edit = std::function<void(EditShowSession&)>;

// A list file in "show/", edited through a session and written back.
class EditSession : public ::testing::Test {
protected:
    // Can be called again within a test: it overwrites the file and loads it into the same
    // session, which then starts from the new content. Returns the full path for reading the file
    // back.
    std::string Open(const std::string& bytes, const std::string& name = "list.txt") {
        const std::string path = dir_.Write("show/" + name, bytes);
        session_.Load(name, dir_ / "show", {});
        return path;
    }
    // The file's lines after a save, the check line left out.
    std::string SavedWithoutCheck(const std::string& path) {
        std::string bytes = ReadWholeFile(path);
        const std::size_t check = bytes.find(";[CRC]=");
        // Cuts the check line together with its line end, so "a.jpg", check line, ";the end"
        // becomes "a.jpg", ";the end". Only the first such line goes: an old one left behind by a
        // save would show up in the comparison.
        if (check != std::string::npos)
            bytes.erase(check, bytes.find("\r\n", check) + 2 - check);
        return bytes;
    }

    testing_support::TempDir dir_;
    testing_support::ScriptedMessages messages_;
    EditShowSession session_;
};

// Each row: a list, the edits made in the sheet, and the file OK writes
// (without its check line, which is tested for intactness instead).
TEST_F(EditSession, EditsAreWrittenWhereTheyWereMade) {
    struct Case {
        const char* name;
        std::string file;
        Edit edit;
        std::string written;
    };
    // Comments hold their slot while entries flow around them. With ";holiday, a, b, ;evening, c",
    // moving row 2 to 0 gives the order c, a, b, and these fill the three entry slots in turn, so
    // the evening comment now stands before b.
    const Case cases[] = {
        {"the third entry of A, B, A has its own text and sound",
         "a.jpg;[INFO]=first\r\nb.jpg\r\na.jpg\r\n",
         [](EditShowSession& s) {
             // Row 2 is the second a.jpg. Entries are told apart by position and not by name, so
             // the first one keeps its own text.
             s.StoreInfoText(2, "third");
             // Given with a forward slash, written to the file with a backslash.
             s.StoreSound(2, "snd/t.wav", 'B');
         },
         "a.jpg;[INFO]=first\r\nb.jpg\r\na.jpg;[INFO]=third;[SOUND]=snd\\t.wav;[SOUNDTYPE]=B\r\n"},
        {"the first of two equal entries keeps the other's fields",
         "a.jpg;[SOUND]=x.wav;[SOUNDTYPE]=B\r\na.jpg;[SOUND]=x.wav;[SOUNDTYPE]=B\r\n",
         [](EditShowSession& s) { s.StoreSound(0, "", 'A'); },
         "a.jpg\r\na.jpg;[SOUND]=x.wav;[SOUNDTYPE]=B\r\n"},
        {"comments stay where they stood while entries move",
         "; holiday\r\na.jpg\r\nb.jpg\r\n;--- evening\r\nc.jpg\r\n",
         [](EditShowSession& s) { s.MoveRows({2}, 0); },
         "; holiday\r\nc.jpg\r\na.jpg\r\n;--- evening\r\nb.jpg\r\n"},
        {"a comment before a removed entry stands before the next",
         "a.jpg\r\n;x\r\nb.jpg\r\nc.jpg\r\n", [](EditShowSession& s) { s.Remove(1); },
         "a.jpg\r\n;x\r\nc.jpg\r\n"},
        {"an inserted entry goes after the comment before its place", "a.jpg\r\n;x\r\nb.jpg\r\n",
         [this](EditShowSession& s) { s.Insert(dir_ / "show/n.jpg", 1); },
         "a.jpg\r\n;x\r\nn.jpg\r\nb.jpg\r\n"},
        {"a comment after the old check line stays last",
         "a.jpg\r\nb.jpg\r\n;[CRC]=000000000000\r\n;the end\r\n",
         [](EditShowSession& s) { s.MoveDown(0); }, "b.jpg\r\na.jpg\r\n;the end\r\n"},
        {"several entries move down together", "a.jpg\r\nb.jpg\r\nc.jpg\r\nd.jpg\r\n",
         [](EditShowSession& s) {
             // Each chosen row changes places with the one below it: a b c d becomes b a d c.
             s.ShiftRows({0, 2}, +1);
         },
         "b.jpg\r\na.jpg\r\nd.jpg\r\nc.jpg\r\n"},
        {"several entries are dragged to the end", "a.jpg\r\nb.jpg\r\nc.jpg\r\nd.jpg\r\n",
         [](EditShowSession& s) {
             // The target 4 equals the row count before the move, which is the place past the last
             // row.
             s.MoveRows({0, 1}, 4);
         },
         "c.jpg\r\nd.jpg\r\na.jpg\r\nb.jpg\r\n"},
        {"several entries are removed together", "a.jpg\r\nb.jpg\r\nc.jpg\r\nd.jpg\r\n",
         [](EditShowSession& s) {
             // Both numbers refer to the list as it was before the call, so d and b go, whatever
             // order they are named in.
             s.RemoveRows({3, 1});
         },
         "a.jpg\r\nc.jpg\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Open(c.file);
        c.edit(session_);
        ASSERT_TRUE(session_.NeedsSave());
        ASSERT_TRUE(session_.Save(messages_));
        EXPECT_EQ(SavedWithoutCheck(path), c.written);
        // The messages are not cleared between rows, so a question in an earlier row would show
        // here too.
        EXPECT_TRUE(messages_.shown.empty()) << "the list being edited is saved without a question";
        // A separate reader loads the file from disk, so the check line is judged against the
        // written bytes and not against what the session remembers.
        show::PlayList read;
        read.LoadListFile(path);
        EXPECT_TRUE(read.IsIntact());
    }
}

// A list of lists is edited as the file it is: its [LIST] lines are the rows
// and every other line stays; nothing gets flattened into it.
TEST_F(EditSession, AListOfListsKeepsItsListLinesAndComments) {
    dir_.Write("show/sub/two.txt", "b.jpg\r\n");
    dir_.Write("show/one.txt", "a.jpg\r\n");
    const std::string path = Open("; my lists\r\n[LIST]=one.txt\r\n[LIST]=sub\\two.txt\r\n");
    ASSERT_TRUE(session_.isListOfLists());
    EXPECT_EQ(session_.count(), 2);
    // The backslash in the file's line comes back as a forward slash.
    EXPECT_EQ(session_.RowText(1), "sub/two.txt");
    EXPECT_EQ(session_.PicturePaths()[1], dir_ / "show/sub/two.txt");
    EXPECT_FALSE(session_.NeedsSave()) << "no check line of its own to renew";
    session_.StoreInfoText(0, "ignored");
    EXPECT_FALSE(session_.modified()) << "a list line has no info text";

    dir_.Write("show/three.txt", "c.jpg\r\n");
    // Position -1 appends. The rows are then one, two, three, and moving row 0 down gives two,
    // one, three.
    ASSERT_EQ(session_.Insert(dir_ / "show/three.txt", -1), EditShowSession::Insertion::Inserted);
    ASSERT_TRUE(session_.MoveDown(0));
    ASSERT_TRUE(session_.Save(messages_));
    // Compared without cutting anything: a list of lists is saved with no check line at all.
    EXPECT_EQ(ReadWholeFile(path),
              "; my lists\r\n[LIST]=sub\\two.txt\r\n[LIST]=one.txt\r\n[LIST]=three.txt\r\n");
    EXPECT_EQ(ReadWholeFile(dir_ / "show/one.txt"), "a.jpg\r\n") << "named lists untouched";
}

TEST_F(EditSession, TheBackupIsTheFileAsOpenedEvenAfterASecondSave) {
    const std::string original = "a.jpg\r\nb.jpg\r\n";
    const std::string path = Open(original);
    // A backup from earlier is in the way: the first save has to replace it, the second must leave
    // the new one alone.
    dir_.Write("show/list.bak", "an older backup");
    session_.MoveDown(0);
    ASSERT_TRUE(session_.Save(messages_));
    EXPECT_EQ(ReadWholeFile(dir_ / "show/list.bak"), original);
    session_.MoveDown(0);
    ASSERT_TRUE(session_.Save(messages_));
    // After the first save the file held b, a. A backup taken at each save would now contain that
    // order instead of the original.
    EXPECT_EQ(ReadWholeFile(dir_ / "show/list.bak"), original);
    EXPECT_EQ(SavedWithoutCheck(path), "a.jpg\r\nb.jpg\r\n");
}

// A file that is not the one read is another author's: question 226, and No
// keeps it and every edit.
TEST_F(EditSession, AListThatAppearedMeanwhileIsReplacedOnlyOnYes) {
    // No such file exists yet, so the session starts as an empty new list.
    session_.Load("new.txt", dir_ / "show", {});
    ASSERT_EQ(session_.count(), 0);
    ASSERT_EQ(session_.Insert(dir_ / "show/a.jpg", -1), EditShowSession::Insertion::Inserted);
    // Written after the load, so the session has never seen this content.
    const std::string path = dir_.Write("show/new.txt", "theirs.jpg\r\n");
    std::string error;
    // No answer is queued, and the scripted messages then decline the question.
    EXPECT_FALSE(session_.Save(messages_, &error));
    EXPECT_TRUE(error.empty()) << "declined, not failed";
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(
        messages_.shown[0].text,
        kit::Printf(kit::StringTable(kit::Program::Montarra).Text(226).c_str(), path.c_str()));
    EXPECT_EQ(ReadWholeFile(path), "theirs.jpg\r\n");
    EXPECT_TRUE(session_.modified());
    EXPECT_EQ(session_.count(), 1);

    // The refused save kept the edits, so the same session can simply try again.
    messages_.AnswerNext(true);
    ASSERT_TRUE(session_.Save(messages_));
    EXPECT_EQ(SavedWithoutCheck(path), "a.jpg\r\n");
    // The replaced file is kept as the backup, although this session never loaded it.
    EXPECT_EQ(ReadWholeFile(dir_ / "show/new.bak"), "theirs.jpg\r\n");
}

TEST_F(EditSession, AListThatCannotBeReadIsNeverReplacedByAnEmptyOne) {
    // A directory under the list's name makes the reading fail, unlike a name that does not exist,
    // which just begins a new list.
    std::filesystem::create_directories(dir_ / "show/folder.txt");
    session_.Load("folder.txt", dir_ / "show", {});
    EXPECT_TRUE(session_.loadFailed());
    EXPECT_FALSE(session_.NeedsSave());
}

TEST_F(EditSession, TypedSoundNamesAreStoredRelativeToTheList) {
    Open("a.jpg\r\n");
    struct Case {
        std::string typed;
        std::optional<std::string> stored;
    };
    // The list lies in "show", so a file beside that folder is reached through "..". A path with a
    // drive letter has no place relative to the list and gives no name.
    const Case cases[] = {
        {"snd/a.wav", "snd/a.wav"},
        {dir_ / "show/snd/a.wav", "snd/a.wav"},
        {dir_ / "elsewhere/a.wav", "../elsewhere/a.wav"},
        {"C:\\sounds\\a.wav", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(session_.SoundNameFor(c.typed), c.stored);
    }
    session_.StoreSound(0, *session_.SoundNameFor(dir_ / "elsewhere/a.wav"), 'A');
    show::PlayEntry entry;
    ASSERT_TRUE(session_.list().EntryAt(0, entry));
    // The entry's path may still contain "..", so both sides are normalised. The sound file does
    // not exist, which weakly_canonical allows and canonical would not.
    EXPECT_EQ(std::filesystem::weakly_canonical(entry.soundFile),
              std::filesystem::weakly_canonical(dir_ / "elsewhere/a.wav"))
        << "the stored name reads back as the typed file";
}

// The states a listener sees are what undo goes back to.
TEST_F(EditSession, EveryChangeTellsItsListenerTheStateBefore) {
    Open("a.jpg\r\n;c\r\nb.jpg\r\n");
    std::vector<EditShowSession::State> befores;
    session_.SetChangeListener([&](const EditShowSession::State& s) { befores.push_back(s); });
    const EditShowSession::State start = session_.CurrentState();
    // Row 0 is already at the top.
    session_.MoveUp(0); // nothing to do
    session_.StoreInfoText(1, "t");
    session_.StoreInfoText(1, "t"); // the same text again changes nothing
    session_.Remove(0);
    // Four calls but two real changes. The first state is the list as loaded; the second has the
    // text "t" and still both entries, being taken before the removal.
    ASSERT_EQ(befores.size(), 2u);
    EXPECT_EQ(befores[0], start);
    session_.Restore(befores[1]);
    EXPECT_EQ(session_.count(), 2);
    session_.Restore(start);
    // The flag follows the content: restoring the loaded state clears it, although edits were made
    // in between.
    EXPECT_FALSE(session_.modified()) << "back where it started";
}

} // namespace

namespace {

// A row dragged onto another takes that row's place, upwards and downwards;
// entries from outside go in before the row they fall on.
TEST_F(EditSession, ADropPutsTheEntryWhereTheRowItFellOnWas) {
    struct Case {
        int from; ///< the dragged row, -1 for a file from outside
        int onto; ///< the row under the mouse, -1 below the last
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {2, 0, {"c.jpg", "a.jpg", "b.jpg", "d.jpg"}},
        {3, 1, {"a.jpg", "d.jpg", "b.jpg", "c.jpg"}},
        {0, 2, {"b.jpg", "c.jpg", "a.jpg", "d.jpg"}},
        {0, 3, {"b.jpg", "c.jpg", "d.jpg", "a.jpg"}},
        {1, -1, {"a.jpg", "c.jpg", "d.jpg", "b.jpg"}},
        {-1, 0, {"e.jpg", "a.jpg", "b.jpg", "c.jpg", "d.jpg"}},
        {-1, 3, {"a.jpg", "b.jpg", "c.jpg", "e.jpg", "d.jpg"}},
        {-1, -1, {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " onto " << c.onto);
        dir_.Write("show/e.jpg", "x");
        // Loaded afresh for each row, since the session would otherwise keep the order left by the
        // row before.
        Open("a.jpg\r\nb.jpg\r\nc.jpg\r\nd.jpg\r\n");
        // The direction matters. Dragged up, 2 onto 0, c lands before a and gives c a b d; dragged
        // down, 0 onto 2, a lands after c and gives b c a d. Either way the entry ends at the
        // index of the row it fell on.
        const int target = authoring::DropTarget(c.onto, session_.count(), c.from);
        // MoveRows takes the row count as the end, while Insert is given -1 to append, so a target
        // past the last row is translated for it.
        if (c.from >= 0)
            ASSERT_TRUE(session_.MoveRows({c.from}, target));
        else
            ASSERT_EQ(session_.Insert(dir_ / "show/e.jpg", target < session_.count() ? target : -1),
                      EditShowSession::Insertion::Inserted);
        std::vector<std::string> rows;
        for (int i = 0; i < session_.count(); ++i)
            rows.push_back(session_.RowText(i));
        EXPECT_EQ(rows, c.rows);
    }
}

} // namespace
