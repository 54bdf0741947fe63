/*
 * Checks how a list of text lines is read, iterated, copied, capped and written. Text goes in
 * through ReadText and files through ReadFile from a temporary folder; input that straddles read
 * blocks is given to both, which must agree. ScriptedMessages records the warnings a list shows,
 * so the tests can count them as well as compare their text.
 */
#include "show/LineList.h"

#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

using show::LineList;
using testing_support::ScriptedMessages;
using testing_support::TempDir;

namespace {

std::vector<std::string> Split(const std::string& text) {
    LineList list;
    list.ReadText(text);
    return list.Lines();
}

TEST(LineList, BlockReaderRules) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(Split("a\r\nb\r\n"), (Lines{"a", "b", ""})) << "the rest after the last end";
    EXPECT_EQ(Split("a\nb"), (Lines{"a", "b"}));
    EXPECT_EQ(Split("a\r\n\r\n\r\nb"), (Lines{"a", "b"})) << "blank lines vanish";
    // A line end at the very start gives a line of one space, while an empty line further on gives
    // nothing.
    EXPECT_EQ(Split("\r\na"), (Lines{" ", "a"})) << "a line cut at position 0";
    EXPECT_EQ(Split("a\r\n\tb"), (Lines{"a", "b"})) << "control characters after a cut go";
    EXPECT_EQ(Split("a\rb"), (Lines{"a", "b"}));
    EXPECT_EQ(Split(""), (Lines{""}));
    // The length 5 is passed because the literal holds a zero byte, at which a plain C string
    // would end; the reader must keep that byte inside the line.
    EXPECT_EQ(Split(std::string("a\0b\nc", 5)), (Lines{std::string("a\0b", 3), "c"}));
}

TEST(LineList, LongLinesSurviveBlockBoundaries) {
    TempDir dir;
    const std::string longLine(10 * 1024 * 1024, 'x');
    const std::string path = dir.Write("big.txt", "first\r\n" + longLine + "\r\nlast");
    LineList list;
    ASSERT_TRUE(list.ReadFile(path, false));
    ASSERT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.At(1).size(), longLine.size());
    EXPECT_EQ(list.At(2), "last");
}

TEST(LineList, IterationAndCopies) {
    LineList a;
    a.Add("1");
    a.Add("2");
    EXPECT_TRUE(a.IsChanged());
    std::string line;
    a.Rewind();
    ASSERT_TRUE(a.Next(line));
    EXPECT_EQ(line, "1");
    ASSERT_TRUE(a.Next(line));
    EXPECT_EQ(line, "2");
    EXPECT_FALSE(a.Next(line));
    EXPECT_EQ(line, "");

    LineList b;
    b.Add("x");
    b.CopyFrom(a);
    EXPECT_EQ(b.Lines(), a.Lines());
    // Appending a list to itself must take only the two lines present at the start; reading on
    // while the list grows would never end.
    a.AppendTo(a);
    EXPECT_EQ(a.GetCount(), 4u);
    a.Clear();
    EXPECT_FALSE(a.IsChanged());
}

TEST(LineList, FullListAndMissingFileAreReported) {
    ScriptedMessages messages;
    LineList list(&messages, 2);
    EXPECT_TRUE(list.Add("a"));
    EXPECT_TRUE(list.Add("b"));
    EXPECT_FALSE(list.Add("c"));
    EXPECT_EQ(list.GetCount(), 2u);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Maximum file length reached (2 entries) ");
    EXPECT_EQ(messages.shown[0].icon, kit::MessageIcon::Warning);

    ScriptedMessages quiet;
    LineList reader(&quiet);
    // The second argument decides whether a failed open is shown; the return value is false either
    // way.
    EXPECT_FALSE(reader.ReadFile("/no/such/list.txt", false));
    EXPECT_TRUE(quiet.shown.empty());
    EXPECT_FALSE(reader.ReadFile("/no/such/list.txt", true));
    ASSERT_EQ(quiet.shown.size(), 1u);
    EXPECT_EQ(quiet.shown[0].text,
              "Error!\n\nthe following file:\"/no/such/list.txt\" cannot be opened!");
}

TEST(LineList, AHostileFileStopsReadingWithOneWarning) {
    TempDir dir;
    // Far more lines than the list takes: one warning, the first lines kept.
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += "line" + std::to_string(i) + "\r\n";
    dir.Write("many.txt", many);
    ScriptedMessages messages;
    LineList list(&messages, 10);
    // Reaching the entry limit still counts as a successful read: the caller gets true and the
    // first ten lines.
    ASSERT_TRUE(list.ReadFile(dir / "many.txt", true));
    EXPECT_EQ(list.GetCount(), 10u);
    EXPECT_EQ(list.At(9), "line9");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Maximum file length reached (10 entries) ");

    // A file beyond the byte limit (sparse: one endless line of zero bytes)
    // is read no further than the limit.
    const std::string huge = dir / "huge.txt";
    dir.Write("huge.txt", "first\r\n");
    std::filesystem::resize_file(huge, LineList::kMaxFileBytes + 4096);
    ScriptedMessages warned;
    LineList big(&warned);
    ASSERT_TRUE(big.ReadFile(huge, true));
    // The run of zero bytes has no line end before the limit, so it is dropped, and the message
    // counts the one entry kept.
    EXPECT_EQ(big.GetCount(), 1u);
    EXPECT_EQ(big.At(0), "first");
    ASSERT_EQ(warned.shown.size(), 1u);
    EXPECT_EQ(warned.shown[0].text, "Maximum file length reached (1 entries) ");
}

TEST(LineList, LinesCutAcrossReadBlocksStayWhole) {
    TempDir dir;
    // Lines that straddle the reader's 64 KiB blocks, and a CR LF split by one.
    std::string text = "\r\nstart";
    std::vector<std::string> expected{" ", "start" + std::string(65536 - 7 - 1, 'x')};
    // Two bytes of CR LF, five of "start" and 65528 times x make 65535 bytes, so the next CR is
    // the last byte of the first block and its LF opens the second. The reader has to remember the
    // CR across the blocks.
    text += std::string(65536 - 7 - 1, 'x') + "\r\n\r\n\ttabbed";
    expected.push_back("tabbed");
    dir.Write("blocks.txt", text);
    LineList list;
    ASSERT_TRUE(list.ReadFile(dir / "blocks.txt", false));
    EXPECT_EQ(list.Lines(), expected);
    LineList fromText;
    fromText.ReadText(text);
    EXPECT_EQ(fromText.Lines(), expected);
}

TEST(LineList, WritesCrLfAndSplitsAtLineFeeds) {
    TempDir dir;
    LineList list;
    list.Add("one");
    list.Add("two\nthree");
    // The CR LF already inside the entry must come out once, not as CR CR LF.
    list.Add("four\r\nfive");
    ASSERT_TRUE(list.WriteFile(dir / "out.txt"));
    EXPECT_EQ(testing_support::ReadWholeFile(dir / "out.txt"),
              "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");
}

} // namespace
