/*
 * Exercises picture and video name rules and the life of a play list: loading, checking, scanning
 * folders, saving and indexing. Most tests write list files into a temporary folder, load them
 * into a PlayList and compare the entries, the intact state and the messages shown. Loading turns
 * written lines into lines with a folder in front, EntryAt splits such a line into picture, text
 * and sound, and saving makes the lines relative again and adds a check line. Names in a list of
 * lists are looked up from the current directory, so those tests change it before loading and
 * restore it afterwards.
 */
#include "show/PlayList.h"

#include "kit/core/ShowPath.h"
#include "show/PictureTest.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sys/stat.h>

using show::PlayEntry;
using show::PlayList;
using testing_support::ReadWholeFile;
using testing_support::ScriptedMessages;
using testing_support::TempDir;

namespace {

// The example list of the image list format, as the authoring program writes it.
const std::string kExampleList =
    "holiday\\beach.jpg\r\n"
    "holiday\\hotel.jpg;[INFO]=Our hotel<BR>second floor;[SOUND]=hotel_a.wav;[SOUNDTYPE]=A\r\n"
    "portrait.gif\r\n"
    ";[CRC]=019574045962\r\n";

std::vector<std::string> AllLines(const PlayList& list) {
    return list.Entries().Lines();
}

TEST(PictureTest, ExtensionsAreMatchedByTheirStart) {
    // Older formats match by the start of the extension, so ".jpgx" passes as ".jpg", while newer
    // ones such as ".png" must match whole and ".pngx" fails. The last dot counts and needs a name
    // before it: ".jpg" alone fails, and the dot in "dir.d/file" belongs to the folder.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"photo.JPG", true},
        {"photo.jpgx", true},
        {"photo.gif2", true},
        {"a.jpeg", true},
        {"a.bmp", true},
        {"a.DIB", true},
        {"a.wmf", true},
        {"a.emf", true},
        {"a.jif", true},
        {"clip.avi", true},
        {"x.XGS", true},
        {"x.xgp", true},
        {"photo.ico", false},
        {"photo.pngx", false},
        {"noextension", false},
        {".jpg", false},
        {"dir.d/file", false},
        {"a.tar.jpg", true},
        // Today's formats pass as whole extensions only.
        {"photo.png", true},
        {"photo.WEBP", true},
        {"photo.tif", true},
        {"photo.tiff", true},
        {"IMG_0001.HEIC", true},
        {"a.heif", true},
        {"a.avif", true},
        {"a.jxl", true},
        // Camera RAW: the preview the camera stored.
        {"a.dng", true},
        {"IMG_1.CR3", true},
        {"a.cr2", true},
        {"a.nef", true},
        {"a.ARW", true},
        {"a.orf", true},
        {"a.rw2", true},
        {"a.raf", true},
        {"a.pef", true},
        {"a.nefx", false},
        {"clip.mp4", true},
        {"clip.MOV", true},
        {"clip.m4v", true},
        {"clip.mkv", true},
        {"clip.webm", true},
        {"clip.mp4x", false},
        {"a.heicx", false},
    };
    show::PictureTest test;
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(test.IsPicture(name), expected) << name;
    // The test object remembers the extension of the last name it was asked about, in full and in
    // lower case, not cut to the part that matched.
    test.IsPicture("Holiday.JPEG");
    EXPECT_EQ(test.LastExtension(), ".jpeg");
}

// The whole known extension decides first, so a photo named ".avif" is never
// played as an ".avi" video; the Windows rule decides the rest.
TEST(PictureTest, VideosByWholeExtensionThenByTheWindowsRule) {
    // "my.avi.png" ends in a known picture extension, which settles it as no video. "clip.avi.bak"
    // ends in an unknown one, so the older rule decides and the ".avi" inside the name makes it a
    // video.
    const std::pair<const char*, bool> cases[] = {
        {"photo.avif", false},  {"PHOTO.AVIF", false},  {"clip.avi", true},  {"CLIP.AVI", true},
        {"clip.avix", true},    {"clip.avi.bak", true}, {"film.mpeg", true}, {".avi", false},
        {"photo.jpgx", false},  {"photo.jpg", false},   {"trip.mp4", true},  {"trip.MOV", true},
        {"trip.m4v", true},     {"trip.mkv", true},     {"trip.webm", true}, {"my.avi.png", false},
        {"my.avi.heic", false}, {"avi.jpg", false},
    };
    for (const auto& [name, video] : cases)
        EXPECT_EQ(show::PictureTest::IsVideo(name), video) << name;
}

TEST(PlayList, LoadsTheExampleListAsIntact) {
    TempDir dir;
    const std::string path = dir.Write("list.txt", kExampleList);
    PlayList list;
    list.LoadListFile(path);
    // The check line is held apart from the entries, so four lines in the file give three entries.
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_TRUE(list.IsIntact());
    EXPECT_EQ(list.CheckLine(), ";[CRC]=019574045962");
    // After loading a list the folder ends with a slash, unlike after AddFolder, where it is the
    // path as given.
    EXPECT_EQ(list.ListFolder(), dir.path() + "/");
    std::string line;
    // The search text is only the picture path, while the line handed back is the whole one with
    // its fields.
    EXPECT_EQ(list.IndexOf(dir / "holiday/hotel.jpg", line), 1)
        << "a shown picture path finds its line again";
    EXPECT_NE(line.find(";[INFO]=Our hotel"), std::string::npos);

    PlayEntry entry;
    ASSERT_TRUE(list.EntryAt(1, entry));
    EXPECT_EQ(entry.picturePath, dir / "holiday/hotel.jpg");
    // The <BR> of the file becomes a CR LF pair here; BuildLine does the reverse when a line is
    // made.
    EXPECT_EQ(entry.infoText, "Our hotel\r\nsecond floor");
    EXPECT_EQ(entry.soundFile, dir / "hotel_a.wav");
    EXPECT_EQ(entry.soundClass, 'A');
    // The same entry object is used again on purpose: the text and sound of the hotel line must be
    // cleared, not left over, when the next line has none.
    ASSERT_TRUE(list.EntryAt(2, entry));
    EXPECT_EQ(entry.picturePath, dir / "portrait.gif");
    EXPECT_EQ(entry.infoText, "");
    EXPECT_EQ(entry.soundFile, "");
    EXPECT_FALSE(list.EntryAt(3, entry));
}

TEST(PlayList, CheckLineCases) {
    struct Case {
        const char* name;
        std::string text;
        bool intact;
    };
    // The check depends on the order of the entries but not on their line ends, so the LF copy
    // stays intact with the same digits. Lines starting with a semicolon after the check line do
    // not disturb it, and a list without a check line is not intact.
    const std::vector<Case> cases = {
        {"no check line", "a.jpg\r\nb.jpg\r\n", false},
        {"reordered",
         "holiday\\hotel.jpg;[INFO]=Our hotel<BR>second floor;[SOUND]=hotel_a.wav;"
         "[SOUNDTYPE]=A\r\nholiday\\beach.jpg\r\nportrait.gif\r\n;[CRC]=019574045962\r\n",
         false},
        {"comment after the check line", kExampleList + ";later comment\r\n", true},
        {"LF line ends",
         "holiday\\beach.jpg\nholiday\\hotel.jpg;[INFO]=Our hotel<BR>second floor;"
         "[SOUND]=hotel_a.wav;[SOUNDTYPE]=A\nportrait.gif\n;[CRC]=019574045962",
         true},
        {"empty list with its check line", ";[CRC]=065535000000\r\n", true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        PlayList list;
        list.LoadListFile(dir.Write("list.txt", c.text));
        EXPECT_EQ(list.IsIntact(), c.intact) << c.name;
    }
}

TEST(PlayList, LineKindsAndFields) {
    TempDir dir;
    PlayList list;
    // Four line forms are mixed: a comment, because "a.jp" is no picture name before its
    // semicolon; a line whose picture comes from its [IMAGE] field; one with a lower-case sound
    // letter, which is read as 'B'; and a bare two-letter name.
    list.LoadListFile(dir.Write("list.txt", "a.jp;[INFO]=x\r\n[IMAGE]=x.jpg;[INFO]=Hello\r\n"
                                            "b.jpg;[SOUND]=s.mid;[SOUNDTYPE]=b\r\nab\r\n"));
    ASSERT_EQ(list.GetCount(), 3) << "a.jp;... is a comment line";
    PlayEntry entry;
    ASSERT_TRUE(list.EntryAt(0, entry));
    EXPECT_EQ(entry.picturePath, "x.jpg") << "relative to the current directory";
    EXPECT_EQ(entry.infoText, "Hello");
    ASSERT_TRUE(list.EntryAt(1, entry));
    EXPECT_EQ(entry.soundClass, 'B');
    EXPECT_EQ(entry.soundFile, dir / "s.mid");
    std::string line, path;
    ASSERT_TRUE(list.GetLine(2, line));
    // The loaded line is "ab" with the list's folder in front, which passes the length rule that
    // the bare "ab" fails.
    EXPECT_TRUE(PlayList::PicturePathOf(line, path)) << "the folder makes it long enough";
    EXPECT_FALSE(PlayList::PicturePathOf("ab", path));
    EXPECT_FALSE(PlayList::PicturePathOf("", path));
    char letter = 'x';
    EXPECT_FALSE(PlayList::SoundClassOf("", letter));
}

TEST(PlayList, ListOfListsTakesIntactFromTheLastList) {
    TempDir dir;
    dir.Write("good.txt", kExampleList);
    dir.Write("bad.txt", "x.jpg\r\n");
    const std::string cwd = std::filesystem::current_path();
    // The names after [LIST]= are relative and are looked up from the current directory, so it has
    // to be the folder that holds the lists.
    std::filesystem::current_path(dir.path());
    PlayList list;
    list.LoadListFile(dir.Write("lists.txt", "[LIST]=good.txt\r\n[LIST]=missing.txt\r\n"
                                             "ignored.jpg\r\n[LIST]=BAD.TXT\r\n"));
    // Three entries come from good.txt, none from the missing list and one from bad.txt, found
    // although it is named in capitals. The plain line "ignored.jpg" adds nothing, because the
    // outer file is a list of lists.
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_FALSE(list.IsIntact());
    list.LoadListFile(dir.Write("lists2.txt", "[LIST]=bad.txt\r\n[LIST]=good.txt\r\n"));
    // Again 1 + 3 entries and not 8, since a load replaces what the list held. With good.txt last,
    // the whole is now intact.
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_TRUE(list.IsIntact());
    // The directory belongs to the whole process, so later tests would inherit the change. The
    // checks above are EXPECTs, which let the test go on to this line when they fail.
    std::filesystem::current_path(cwd);
}

// Each named list finds its sounds beside itself, wherever the outer list is.
TEST(PlayList, ListOfListsFindsSoundsBesideEachList) {
    TempDir dir;
    dir.Write("show/near.txt", "a.jpg;[SOUND]=a.wav;[SOUNDTYPE]=A\r\n");
    dir.Write("show/sub/inner.txt", "b.jpg;[INFO]=x;[SOUND]=music\\b.wav;[SOUNDTYPE]=B\r\n"
                                    "c.jpg\r\n");
    const std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir / "show");
    PlayList list;
    list.LoadListFile(dir.Write("show/lists.txt", "[LIST]=sub\\inner.txt\r\n[LIST]=near.txt\r\n"));
    // Restored before the first ASSERT, which would leave the test at once if it failed.
    std::filesystem::current_path(cwd);
    ASSERT_EQ(list.GetCount(), 3);
    PlayEntry entry;
    ASSERT_TRUE(list.EntryAt(0, entry));
    // The sound resolves against show/sub, the folder of inner.txt, and its backslash becomes a
    // slash. The folder of the list as a whole stays that of the outer file, as the last check
    // shows.
    EXPECT_EQ(entry.soundFile, dir / "show/sub/music/b.wav");
    EXPECT_EQ(entry.soundClass, 'B');
    EXPECT_EQ(entry.infoText, "x");
    ASSERT_TRUE(list.EntryAt(1, entry));
    EXPECT_EQ(entry.soundFile, "");
    ASSERT_TRUE(list.EntryAt(2, entry));
    EXPECT_EQ(entry.soundFile, dir / "show/a.wav");
    EXPECT_EQ(list.ListFolder(), dir / "show/");
}

// Text typed in a text box has LF or CR line ends; none may split a list line.
TEST(PlayList, BuildLineTurnsEveryLineBreakIntoBr) {
    // CR LF counts as one break, but LF CR counts as two: "b\n\rc" becomes "b<BR><BR>c".
    struct Case {
        const char* info;
        const char* field;
    } cases[] = {
        {"one\r\ntwo", "one<BR>two"}, {"one\ntwo", "one<BR>two"},
        {"one\rtwo", "one<BR>two"},   {"a\r\n\r\nb\n\rc", "a<BR><BR>b<BR><BR>c"},
        {"end\n", "end<BR>"},         {"plain", "plain"},
    };
    for (const Case& c : cases) {
        // With an empty sound name neither sound field is written, although a sound letter is
        // passed.
        const std::string line = PlayList::BuildLine("p.jpg", c.info, "", 'A');
        EXPECT_EQ(line, std::string("p.jpg;[INFO]=") + c.field) << c.info;
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    }
}

TEST(PlayList, UnreadableListGivesEmptyList) {
    TempDir dir;
    PlayList list;
    // The entry added first shows that a failed load empties the list instead of leaving the old
    // entries. A folder given as the list path ends the same way.
    list.AddFile("/x/a.jpg");
    list.LoadListFile(dir / "missing.txt");
    EXPECT_EQ(list.GetCount(), 0);
    list.LoadListFile(dir.path());
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(PlayList, RandomBytesAndCutListsNeverBreakLoading) {
    TempDir dir;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 100; ++round) {
        std::string bytes(static_cast<std::size_t>(random() % 3000), '\0');
        // About one byte in eight is a semicolon and one in eight a line feed, so that the noise
        // often forms fields and lines and gets past the first line test.
        for (char& c : bytes)
            c = static_cast<char>(random() % 4 ? random() : (random() % 2 ? ';' : '\n'));
        PlayList list;
        list.LoadListFile(dir.Write("random.txt", bytes));
        for (int i = 0; i < list.GetCount(); ++i) {
            PlayEntry entry;
            // Whatever the bytes were, a line that counts as an entry must also split into one.
            ASSERT_TRUE(list.EntryAt(i, entry));
        }
    }
    for (std::size_t cut = 0; cut < kExampleList.size(); ++cut) {
        PlayList list;
        list.LoadListFile(dir.Write("cut.txt", kExampleList.substr(0, cut)));
        // The last two bytes are the final CR LF. Without them the check digits are still
        // complete, so only shorter cuts must fail to be intact.
        EXPECT_FALSE(list.IsIntact() && cut < kExampleList.size() - 2) << cut;
    }
}

TEST(PlayList, SaveWritesRelativeLinesAndCheckLine) {
    TempDir dir;
    ScriptedMessages messages;
    PlayList list(&messages);
    // The list path has to be set before saving: its folder is what gets taken off the front of
    // each entry, and slashes become backslashes in the file.
    list.SetListPath(dir / "list.txt");
    list.AddFile(dir / "holiday/beach.jpg");
    // An entry may carry fields: the folder goes in front of the finished line, and saving removes
    // it again without touching the sound name.
    list.AddFile(
        dir.path() + "/" +
        PlayList::BuildLine("holiday/hotel.jpg", "Our hotel\r\nsecond floor", "hotel_a.wav", 'A'));
    list.AddFile(dir / "portrait.gif");
    ASSERT_TRUE(list.SaveListFile());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(ReadWholeFile(dir / "list.txt"), kExampleList);

    // Saving again asks first; No keeps the file, Yes keeps the old one as .bak.
    list.AddFile(dir / "new.jpg");
    // No answer was scripted, and the scripted messages then reply No, so the save reports false
    // and leaves the file alone.
    EXPECT_FALSE(list.SaveListFile());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The list \"" + (dir / "list.txt") + "\"  already exists !\nOverwrite existing?\n");
    EXPECT_EQ(ReadWholeFile(dir / "list.txt"), kExampleList);
    // An older backup is in the way on purpose; it must be replaced by the list that is about to
    // be overwritten.
    dir.Write("list.bak", "stale");
    messages.AnswerNext(true);
    ASSERT_TRUE(list.SaveListFile());
    EXPECT_EQ(ReadWholeFile(dir / "list.bak"), kExampleList);
    PlayList reread;
    reread.LoadListFile(dir / "list.txt");
    EXPECT_EQ(reread.GetCount(), 4);
    // The fourth entry changed the sum, so being intact shows that the check line was worked out
    // anew for this save.
    EXPECT_TRUE(reread.IsIntact());
}

TEST(PlayList, FolderScanOrderAndFolderRules) {
    TempDir dir;
    // The set has a case for each rule: mixed letter case for sorting, a text file to leave out, a
    // hidden folder, nested folders and a folder whose own name looks like a picture.
    for (const char* name : {"b.jpg", "A.JPG", "c.txt", "a2.gif", "Sub/z.bmp", "Sub/deep/y.wmf",
                             "sub2/x.emf", ".thumbs/t.jpg", "locked/l.jpg", "notes.jpg/inner.jpg"})
        dir.Write(name, "x");
    ::chmod((dir / "locked").c_str(), 0555);
    // The link points back to the folder being scanned, so following it would make the scan go
    // round in circles.
    std::filesystem::create_directory_symlink(dir.path(), dir / "loop");

    PlayList flat;
    flat.AddFolder(dir.path(), "", false);
    EXPECT_EQ(AllLines(flat),
              (std::vector<std::string>{dir / "A.JPG", dir / "a2.gif", dir / "b.jpg"}))
        << "sorted ignoring case; folders are never pictures";
    EXPECT_EQ(flat.ListFolder(), dir.path());

    PlayList deep;
    // Files and folders share one name order at each level. Inside Sub, "deep" sorts before
    // "z.bmp", so y.wmf comes out first, whereas at the top the pictures come before Sub because
    // their names do.
    deep.AddFolder(dir.path(), "", true);
    EXPECT_EQ(AllLines(deep),
              (std::vector<std::string>{dir / "A.JPG", dir / "a2.gif", dir / "b.jpg",
                                        dir / "notes.jpg/inner.jpg", dir / "Sub/deep/y.wmf",
                                        dir / "Sub/z.bmp", dir / "sub2/x.emf"}))
        << "depth first; hidden, read-only and linked folders are not entered";

    PlayList none;
    none.AddFolder(dir / "missing", "", true);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST(PlayList, AddFolderWithListPathSavesARelativeList) {
    TempDir dir;
    dir.Write("pics/b.jpg", "x");
    dir.Write("pics/sub/a.gif", "x");
    ScriptedMessages messages;
    PlayList list(&messages);
    // A list path makes AddFolder save straight after the scan. The file does not exist yet, so no
    // question is asked, and the check line covers the relative lines with backslashes, as
    // written.
    list.AddFolder(dir / "pics", dir / "pics/Showlist.txt", true);
    EXPECT_EQ(ReadWholeFile(dir / "pics/Showlist.txt"),
              "b.jpg\r\nsub\\a.gif\r\n" + PlayList::ComputeCheckLine({"b.jpg", "sub\\a.gif"}) +
                  "\r\n");
}

TEST(PlayList, IndexingOperations) {
    PlayList list;
    // AddFile returns the new count, not the index, so the first entry gives 1.
    EXPECT_EQ(list.AddFile("/p/a.jpg"), 1);
    std::string line = "untouched";
    EXPECT_EQ(PlayList().IndexOf("/p/a.jpg", line), -1);
    for (int i = 1; i < 25; ++i)
        list.AddFile("/p/" + std::to_string(i) + ".jpg");
    // After the loop the number in a name equals its index. A part of the line is enough to find
    // it: "/p/3" finds "/p/3.jpg".
    EXPECT_EQ(list.IndexOf("/p/3", line), 3);
    EXPECT_EQ(line, "/p/3.jpg");
    line = "untouched";
    // A search without a match returns the last index, 24 of 25 entries, and leaves the line as it
    // was. The index alone therefore does not tell a miss from a hit on the last entry; only an
    // empty list gives -1.
    EXPECT_EQ(list.IndexOf("/q/", line), 24);
    EXPECT_EQ(line, "untouched");
    EXPECT_FALSE(list.GetLine(25, line));
    EXPECT_FALSE(list.GetLine(-1, line));
    // Zero is no request to empty the list: the count stays 25, while 20 cuts it to the first 20
    // entries.
    list.Truncate(0);
    EXPECT_EQ(list.GetCount(), 25);
    list.Truncate(20);
    EXPECT_EQ(list.GetCount(), 20);
    ASSERT_TRUE(list.GetLine(19, line));
    EXPECT_EQ(line, "/p/19.jpg");
    EXPECT_EQ(list.IndexOf("/nothing", line), 19);
}

TEST(PlayList, CheckLineValues) {
    EXPECT_EQ(PlayList::ComputeCheckLine({}), ";[CRC]=065535000000");
    // These are the entries of kExampleList without line ends, so the value must equal the one in
    // its check line.
    EXPECT_EQ(PlayList::ComputeCheckLine(
                  {"holiday\\beach.jpg",
                   "holiday\\hotel.jpg;[INFO]=Our hotel<BR>second floor;[SOUND]=hotel_a.wav;"
                   "[SOUNDTYPE]=A",
                   "portrait.gif"}),
              ";[CRC]=019574045962");
}

} // namespace

namespace {

// Names one past the longest the system opens, and the longest it does.
const std::string kTooLong = std::string(kit::MaxPathBytes() + 1, 'n');
const std::string kLongest = std::string(kit::MaxPathBytes(), 'n');

} // namespace

TEST(PlayList, NamesLongerThanThePathLimitAreRefusedAsTheListIsRead) {
    struct Case {
        const char* what;
        std::string line;
        bool refused;
    };
    // The limit applies to the name as the list writes it, not with the folder in front. Cutting
    // four bytes from kLongest makes room for ".jpg", so that name is exactly at the limit and
    // passes. Information text has no such limit, even at twice the length.
    const std::vector<Case> cases = {
        {"picture", kTooLong + ".jpg", true},
        {"picture with fields", kTooLong + ".jpg;[INFO]=text", true},
        {"image field", "a.jpg;[IMAGE]=" + kTooLong, true},
        {"sound", "a.jpg;[SOUND]=" + kTooLong + ".wav;[SOUNDTYPE]=A", true},
        {"sound as the last field", "a.jpg;[SOUND]=" + kTooLong, true},
        {"the longest picture name", kLongest.substr(4) + ".jpg", false},
        {"the longest sound name", "a.jpg;[SOUND]=" + kLongest + ";[SOUNDTYPE]=B", false},
        {"a long info text is no name", "a.jpg;[INFO]=" + kTooLong + kTooLong, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ScriptedMessages messages;
        PlayList list(&messages);
        // The tested line stands twice between two good ones, so two refusals must still give one
        // warning, and the last line shows that reading goes on after them.
        list.LoadListFile(
            dir.Write("list.txt", "first.jpg\r\n" + c.line + "\r\n" + c.line + "\r\nlast.jpg\r\n"));
        const int kept = c.refused ? 2 : 4;
        ASSERT_EQ(list.GetCount(), kept) << c.what;
        EXPECT_EQ(list.RefusedLines(), c.refused ? 2 : 0) << c.what;
        EXPECT_EQ(messages.shown.size(), c.refused ? 1u : 0u)
            << c.what << ": one warning a list, however many lines it refuses";
        if (c.refused) {
            EXPECT_NE(messages.shown[0].text.find("longer than the system allows"),
                      std::string::npos);
            EXPECT_EQ(messages.shown[0].text.find(kTooLong), std::string::npos)
                << "the warning does not repeat the name";
            std::string line;
            // Refused lines leave no gap: last.jpg moves up to index 1.
            ASSERT_TRUE(list.GetLine(1, line));
            EXPECT_EQ(line, dir / "last.jpg") << c.what;
        }
    }
}

TEST(PlayList, AListOfListsRefusesAnOverlongListNameAndKeepsTheOthers) {
    TempDir dir;
    dir.Write("one.txt", "a.jpg\r\nb.jpg\r\n");
    // The second name is a full path, so this test does not need to change the current directory.
    const std::string lists =
        dir.Write("lists.txt", "[LIST]=" + kTooLong + "\r\n[LIST]=" + (dir / "one.txt") + "\r\n");
    ScriptedMessages messages;
    PlayList list(&messages);
    list.LoadListFile(lists);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.RefusedLines(), 1);
    EXPECT_EQ(messages.shown.size(), 1u);
    // The count belongs to one reading.
    list.LoadListFile(dir / "one.txt");
    EXPECT_EQ(list.RefusedLines(), 0);
}

TEST(PlayList, AListWithRefusedLinesIsNotIntact) {
    TempDir dir;
    const std::vector<std::string> entries = {"a.jpg", kTooLong + ".jpg"};
    // The check line of the list as its maker wrote it, over both lines.
    const std::string check = PlayList::ComputeCheckLine(entries);
    PlayList list;
    // The check line is right for the file, but only the first entry is kept, so the sum over the
    // kept lines no longer agrees with it.
    list.LoadListFile(dir.Write("list.txt", entries[0] + "\r\n" + entries[1] + "\r\n" + check));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_FALSE(list.IsIntact());
}

namespace {

/// Runs a list load in `dir` as the player does: the show folder is current.
struct ShowFolderLoad {
    // The old directory is stored by the initializer, before the body moves away from it.
    explicit ShowFolderLoad(const TempDir& dir) : cwd(std::filesystem::current_path()) {
        std::filesystem::current_path(dir.path());
    }
    // Restoring in the destructor also covers a test that a failed ASSERT leaves early.
    ~ShowFolderLoad() { std::filesystem::current_path(cwd); }
    std::filesystem::path cwd;
};

std::string Repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

// Counts the texts that contain the part, not how often it occurs within one text.
int CountContaining(const std::vector<std::string>& texts, const std::string& part) {
    int n = 0;
    for (const std::string& text : texts)
        n += text.find(part) != std::string::npos ? 1 : 0;
    return n;
}

} // namespace

// A list named inside its own chain adds nothing and is told once, however
// often it is named; what else the lists name is kept.
TEST(PlayList, ListsNamedInsideTheirOwnChainAreSkippedWithOneWarning) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files; // the first is loaded
        std::vector<std::string> entries;                       // file names of the entries
    };
    // Plain lines count in a named list but not in the outer list of lists. Started from a.txt,
    // b.txt gives x.jpg, its link back to a.txt is skipped and y.jpg follows. Started from b.txt,
    // x.jpg is dropped because b.txt is now the outer list, and only z.jpg from a.txt remains.
    const std::vector<Case> cases = {
        {"a list of lists naming itself 16,000 times",
         {{"self.txt", Repeated("[LIST]=self.txt\r\n", 16000)}},
         {}},
        {"itself among other lists, by another letter case",
         {{"self.txt", "[LIST]=pics.txt\r\n[LIST]=SELF.TXT\r\n[LIST]=pics.txt\r\n"},
          {"pics.txt", "a.jpg\r\nb.jpg\r\n"}},
         {"a.jpg", "b.jpg", "a.jpg", "b.jpg"}},
        {"two lists naming each other, from the first",
         {{"a.txt", "[LIST]=b.txt\r\n"}, {"b.txt", "x.jpg\r\n[LIST]=a.txt\r\ny.jpg\r\n"}},
         {"x.jpg", "y.jpg"}},
        {"two lists naming each other, from the second",
         {{"b.txt", "x.jpg\r\n[LIST]=a.txt\r\n"}, {"a.txt", "[LIST]=b.txt\r\nz.jpg\r\n"}},
         {"z.jpg"}},
        {"a named list naming itself",
         {{"top.txt", "[LIST]=inner.txt\r\n"}, {"inner.txt", "[LIST]=inner.txt\r\nq.jpg\r\n"}},
         {"q.jpg"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const auto& [name, text] : c.files)
            dir.Write(name, text);
        ScriptedMessages messages;
        PlayList list(&messages);
        {
            // The inner block puts the directory back before the temporary folder goes away at the
            // end of the round.
            ShowFolderLoad inFolder(dir);
            list.LoadListFile(dir / c.files.front().first);
        }
        std::vector<std::string> names;
        // Entries carry the folder in front, so only the file names are compared with the table.
        for (const std::string& line : AllLines(list))
            names.push_back(std::filesystem::path(line).filename());
        EXPECT_EQ(names, c.entries) << c.what;
        // One message in total, and the next check shows that it is the chain warning, so skipping
        // a list causes no other message.
        EXPECT_EQ(messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(CountContaining(messages.Texts(), "named inside its own list of lists"), 1)
            << c.what;
    }
}

TEST(PlayList, AListNamedAgainOutsideItsChainCountsEachTime) {
    TempDir dir;
    dir.Write("pics.txt", kExampleList);
    ScriptedMessages messages;
    PlayList list(&messages);
    // Declared after the temporary folder, so it is destroyed first and the process is out of the
    // folder before that goes.
    ShowFolderLoad inFolder(dir);
    list.LoadListFile(dir.Write("lists.txt", Repeated("[LIST]=pics.txt\r\n", 3)));
    // Naming a list again is not a loop: 3 times 3 entries are kept without a warning, and the
    // last list decides the intact state.
    EXPECT_EQ(list.GetCount(), 9);
    EXPECT_TRUE(list.IsIntact());
    EXPECT_TRUE(messages.shown.empty());
}

// The whole load has a budget: at its end the load stops with the list-full
// warning, and the entries read so far are the show.
TEST(PlayList, ALoadStopsAtItsBudgetKeepingWhatItRead) {
    TempDir dir;
    std::string thousand;
    for (int i = 0; i < 1000; ++i)
        thousand += "p" + std::to_string(i) + ".jpg\r\n";
    dir.Write("pics.txt", thousand);
    {
        ScriptedMessages messages;
        PlayList list(&messages);
        ShowFolderLoad inFolder(dir);
        // 1001 lists of 1000 entries ask for 1,001,000, which is 1000 above the limit. The first
        // 1000 lists fill the show exactly, and the one after them ends the load.
        list.LoadListFile(dir.Write("many.txt", Repeated("[LIST]=pics.txt\r\n", 1001)));
        EXPECT_EQ(static_cast<std::size_t>(list.GetCount()), PlayList::kMaxEntries);
        EXPECT_EQ(messages.Texts(),
                  std::vector<std::string>{"Maximum file length reached (1000000 entries) "});
    }
    // Bytes: each distinct list file counts once, the first that does not fit
    // ends the load.
    std::string lists;
    for (int i = 0; i < 5; ++i) {
        dir.Write("l" + std::to_string(i) + ".txt", thousand.substr(0, 300));
        lists += "[LIST]=l" + std::to_string(i) + ".txt\r\n[LIST]=l0.txt\r\n";
    }
    ScriptedMessages messages;
    PlayList list(&messages);
    // The outer list takes its own size from the budget, leaving 610 bytes. l0 and l1 use 600 of
    // them, repeats of l0 cost nothing, and the 10 left are too few for the 300 of l2.
    list.SetLoadByteBudget(lists.size() + 2 * 300 + 10);
    ShowFolderLoad inFolder(dir);
    list.LoadListFile(dir.Write("lists.txt", lists));
    std::vector<std::string> texts = messages.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("Maximum file length reached"), std::string::npos);
    // l0, l0, l1, l0 were taken; l2 did not fit.
    PlayList l0;
    // The 300-byte cut ends in the middle of a line, after "p34.", so the entries of one file are
    // counted by loading it alone instead of being written as a number.
    l0.LoadListFile(dir / "l0.txt");
    EXPECT_EQ(list.GetCount(), 4 * l0.GetCount());
}
