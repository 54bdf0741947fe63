/*
 * Checks the editing calls of a play list, by index and by picture path. The index tests are
 * tables of EditCase run by RunCases, which compares the return value, the lines and the count, so
 * a refused edit is also shown to leave the list as it was. The field tests start from a list file
 * loaded in SetUp, since they depend on the folder that loading puts in front of the picture; the
 * last one carries edits through a save and a reload.
 */
#include "show/PlayList.h"

#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

using show::PlayList;
using Lines = std::vector<std::string>;

namespace {

// No list path is set, and the cases rely on the entries staying exactly the strings given.
PlayList ListOf(const Lines& lines) {
    PlayList list;
    for (const std::string& line : lines)
        list.AddFile(line);
    return list;
}

// The result of edit is what the list call returned and has to equal changed; for a refused edit,
// after repeats before.
struct EditCase {
    const char* name;
    Lines before;
    std::function<bool(PlayList&)> edit;
    bool changed;
    Lines after;
};

void RunCases(const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayList list = ListOf(c.before);
        EXPECT_EQ(c.edit(list), c.changed);
        EXPECT_EQ(list.Entries().Lines(), c.after);
        EXPECT_EQ(list.GetCount(), static_cast<int>(c.after.size()));
    }
}

const Lines kThree{"a", "b", "c"};
const Lines kFive{"a", "b", "c", "d", "e"};

TEST(PlayListEditing, InsertLine) {
    // The index is captured by value, because the inner lambda outlives the call that made it.
    auto insert = [](int index) {
        return [index](PlayList& l) { return l.InsertLine("x", index); };
    };
    RunCases({
        {"-1 appends", kThree, insert(-1), true, {"a", "b", "c", "x"}},
        {"the count appends", kThree, insert(3), true, {"a", "b", "c", "x"}},
        {"before the first", kThree, insert(0), true, {"x", "a", "b", "c"}},
        {"before the last", kThree, insert(2), true, {"a", "b", "x", "c"}},
        {"beyond the count", kThree, insert(4), false, kThree},
        {"below -1", kThree, insert(-2), false, kThree},
        {"empty list, -1", {}, insert(-1), true, {"x"}},
        {"empty list, 0", {}, insert(0), true, {"x"}},
        {"empty list, 1", {}, insert(1), false, {}},
    });
}

TEST(PlayListEditing, RemoveLine) {
    auto remove = [](int index) { return [index](PlayList& l) { return l.RemoveLine(index); }; };
    RunCases({
        {"first", kThree, remove(0), true, {"b", "c"}},
        {"last", kThree, remove(2), true, {"a", "b"}},
        {"the count", kThree, remove(3), false, kThree},
        {"negative", kThree, remove(-1), false, kThree},
        {"empty list", {}, remove(0), false, {}},
    });
}

TEST(PlayListEditing, SwapWithNext) {
    auto swap = [](int index) { return [index](PlayList& l) { return l.SwapWithNext(index); }; };
    RunCases({
        {"first", kThree, swap(0), true, {"b", "a", "c"}},
        {"last but one", kThree, swap(1), true, {"a", "c", "b"}},
        {"last has no next", kThree, swap(2), false, kThree},
        {"negative", kThree, swap(-1), false, kThree},
        {"empty list", {}, swap(0), false, {}},
    });
}

TEST(PlayListEditing, MoveLine) {
    // The target index counts in the list after the line has been taken out. Moving 1 to 3 in a b
    // c d e first leaves a c d e, then b goes in at index 3, giving a c d b e. A target past the
    // shortened list appends, where InsertLine refuses an index beyond the count.
    auto move = [](int from, int to) {
        return [from, to](PlayList& l) { return l.MoveLine(from, to); };
    };
    RunCases({
        {"last to front", kFive, move(4, 0), true, {"e", "a", "b", "c", "d"}},
        {"first to the shortened count", kFive, move(0, 4), true, {"b", "c", "d", "e", "a"}},
        {"beyond the shortened count appends", kFive, move(0, 99), true, {"b", "c", "d", "e", "a"}},
        {"forward into the middle", kFive, move(1, 3), true, {"a", "c", "d", "b", "e"}},
        {"backward into the middle", kFive, move(3, 1), true, {"a", "d", "b", "c", "e"}},
        {"to its own place", kFive, move(2, 2), true, kFive},
        {"from the count", kFive, move(5, 0), false, kFive},
        {"from negative", kFive, move(-1, 0), false, kFive},
        {"to negative", kFive, move(1, -1), false, kFive},
        {"empty list", {}, move(0, 0), false, {}},
    });
}

TEST(PlayListEditing, ReplaceLine) {
    auto replace = [](const char* old) {
        return [old](PlayList& l) { return l.ReplaceLine(old, "new"); };
    };
    // Two lines share a picture path, so the first case can show that only the earlier one is
    // replaced.
    const Lines lines{"/s/a.jpg", "/s/b.jpg;[INFO]=x", "/s/b.jpg;[INFO]=y"};
    RunCases({
        {"by its beginning, the first only",
         lines,
         replace("/s/b.jpg"),
         true,
         {"/s/a.jpg", "new", "/s/b.jpg;[INFO]=y"}},
        {"whole line",
         lines,
         replace("/s/a.jpg"),
         true,
         {"new", "/s/b.jpg;[INFO]=x", "/s/b.jpg;[INFO]=y"}},
        {"exact case", lines, replace("/S/a.jpg"), false, lines},
        {"none", lines, replace("/s/c.jpg"), false, lines},
        {"empty list", {}, replace("/s/a.jpg"), false, {}},
    });
}

// Lines as LoadListFile keeps them: the list's folder in front of the
// picture, the fields as the file has them.
class PlayListFields : public ::testing::Test {
protected:
    // Also called by hand from the table tests, once for each case, so it must work repeatedly:
    // Write puts the original text back and LoadListFile replaces the edited lines rather than
    // adding to them, as the count of 3 confirms.
    void SetUp() override {
        const std::string path = dir_.Write(
            "show/list.txt", "a.jpg\r\n"
                             "sub\\b.jpg;[INFO]=x<BR>y;[SOUND]=snd\\b.wav;[SOUNDTYPE]=B\r\n"
                             "c.gif;[SOUND]=c.mid\r\n");
        list_.LoadListFile(path);
        ASSERT_EQ(list_.GetCount(), 3);
        folder_ = dir_ / "show/";
    }
    std::string Line(int index) {
        std::string line;
        list_.GetLine(index, line);
        return line;
    }

    testing_support::TempDir dir_;
    PlayList list_;
    std::string folder_;
};

TEST_F(PlayListFields, SetInfoTextKeepsTheSound) {
    struct Case {
        const char* picture;
        const char* info;
        bool changed;
        int index;
        std::string line;
    };
    // c.gif comes without a sound class, and setting its text writes the line anew with class A.
    // An empty text removes the info field instead of leaving it blank.
    const Case cases[] = {
        {"a.jpg", "Hello\r\nWorld", true, 0, "a.jpg;[INFO]=Hello<BR>World"},
        {"sub/b.jpg", "new", true, 1, "sub/b.jpg;[INFO]=new;[SOUND]=snd\\b.wav;[SOUNDTYPE]=B"},
        {"sub/b.jpg", "", true, 1, "sub/b.jpg;[SOUND]=snd\\b.wav;[SOUNDTYPE]=B"},
        {"c.gif", "z", true, 2, "c.gif;[INFO]=z;[SOUND]=c.mid;[SOUNDTYPE]=A"},
        {"d.jpg", "none", false, 0, "a.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " <- " + c.info);
        SetUp();
        EXPECT_EQ(list_.SetInfoText(folder_ + c.picture, c.info), c.changed);
        EXPECT_EQ(Line(c.index), folder_ + c.line);
        EXPECT_EQ(list_.GetCount(), 3);
    }
    EXPECT_FALSE(list_.SetInfoText("", "x")) << "an empty path names no line";
}

TEST_F(PlayListFields, SetSoundKeepsTheInfoText) {
    struct Case {
        const char* picture;
        const char* sound;
        char soundClass;
        bool changed;
        int index;
        std::string line;
    };
    // An empty sound name removes both sound fields, and the class passed with it is not kept.
    // Slashes in the name are stored as backslashes.
    const Case cases[] = {
        {"a.jpg", "snd/x.wav", 'A', true, 0, "a.jpg;[SOUND]=snd\\x.wav;[SOUNDTYPE]=A"},
        {"sub/b.jpg", "z.mid", 'B', true, 1, "sub/b.jpg;[INFO]=x<BR>y;[SOUND]=z.mid;[SOUNDTYPE]=B"},
        {"sub/b.jpg", "", 'A', true, 1, "sub/b.jpg;[INFO]=x<BR>y"},
        {"d.jpg", "x.wav", 'A', false, 0, "a.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " <- " + c.sound);
        SetUp();
        EXPECT_EQ(list_.SetSound(folder_ + c.picture, c.sound, c.soundClass), c.changed);
        EXPECT_EQ(Line(c.index), folder_ + c.line);
    }
}

TEST_F(PlayListFields, EditedListSavesIntactAndReadsBack) {
    testing_support::ScriptedMessages messages;
    list_.SetMessages(&messages);
    // list.txt already exists from SetUp, so saving asks before overwriting and needs a Yes ready.
    messages.AnswerNext(true);
    ASSERT_TRUE(list_.SetInfoText(folder_ + "a.jpg", "one\r\ntwo"));
    ASSERT_TRUE(list_.SetSound(folder_ + "a.jpg", "snd/a.wav", 'B'));
    ASSERT_TRUE(list_.MoveLine(0, 2));
    ASSERT_TRUE(list_.SaveListFile());

    PlayList read;
    read.LoadListFile(list_.ListPath());
    EXPECT_TRUE(read.IsIntact());
    show::PlayEntry entry;
    // Index 2 because MoveLine took a.jpg from the front to the end.
    ASSERT_TRUE(read.EntryAt(2, entry));
    EXPECT_EQ(entry.picturePath, folder_ + "a.jpg");
    EXPECT_EQ(entry.infoText, "one\r\ntwo");
    // The line holds the sound relative to the list; EntryAt puts the list's folder in front.
    EXPECT_EQ(entry.soundFile, folder_ + "snd/a.wav");
    EXPECT_EQ(entry.soundClass, 'B');
}

} // namespace
