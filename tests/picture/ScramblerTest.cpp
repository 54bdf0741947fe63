/*
 * Drives CScrambler through real files in a fresh temporary folder and compares the results byte
 * for byte with values worked out here. PlainBytes supplies predictable picture content, KeyByte
 * recomputes the key independently of the class, and Header builds protected files by hand for
 * cases the writer would not produce. Single-file tests scramble, often delete the original, then
 * read or unscramble the copy. Folder tests check the counts, skip texts and messages that one
 * object keeps about its last run. The expected names rely on a case-sensitive file system, since
 * several tests keep names side by side that differ only in letter case.
 */
#include "picture/core/CScrambler.h"

#include "show/AtomicFile.h"
#include "show/Crc16.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

namespace {

using picture::CScrambler;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

// 49 characters long, though a block is 44 bytes, so KeyByte is called with indexes 0 to 43 and
// the final "IJKLM" plays no part in the expected bytes.
constexpr std::string_view kText = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLM";

// Bytes that are easy to tell apart from their scrambled form.
std::string PlainBytes(std::size_t size) {
    // The value wraps modulo 256, and because 7 is odd it repeats only after 256 bytes. The
    // content starts with "@G", so it is not mistaken for a protected file, which the tests mark
    // with a leading "XG". A shorter result is a prefix of a longer one, so tests that must tell
    // pictures apart give them different sizes.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(0x40 + i * 7);
    return bytes;
}

// Expected key byte for position i within a block, with i below the length of kText. The text
// character plus its index gives the base, and the password is XORed over the first 32 positions.
// For i = 1 the base is 0x31 + 1 = 0x32, and with "secret" it becomes 0x32 ^ 0x65 = 0x57.
std::uint8_t KeyByte(std::size_t i, std::string_view password = {}) {
    auto byte = static_cast<std::uint8_t>(static_cast<std::uint8_t>(kText[i]) + i);
    if (!password.empty() && i < 32) {
        // The password is cut or padded with spaces to 16 characters and applied twice, to
        // positions 0-15 and 16-31. With "secret", position 6 therefore gets a space: 0x3C ^ 0x20
        // = 0x1C. Positions 32 to 43 keep the plain text key.
        std::string padded(password.substr(0, 16));
        padded.resize(16, ' ');
        byte ^= static_cast<std::uint8_t>(padded[i % 16]);
    }
    return byte;
}

// Each name is followed by a space, the last one included. The directory order is unspecified, so
// comparing the result with a fixed string works for a folder with a single entry; SortedNames
// serves the others.
std::string Names(const std::string& folder) {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names += entry.path().filename().string() + " ";
    return names;
}

// One picture size and password; an empty password means a copy without one. The sizes sit around
// the 44-byte block: 100 gives two blocks and a 12-byte tail, 44 one exact block, 43 and 1 a tail
// alone, and 132 three blocks with no tail.
struct LayoutCase {
    std::size_t size;
    std::string password;
};

class ScrambledLayout : public ::testing::TestWithParam<LayoutCase> {};

// Every complete 44-byte block is combined with the key (the password folded
// into bytes 0-31), the incomplete tail stays plain, the header says how.
TEST_P(ScrambledLayout, BlocksHeaderAndTail) {
    const auto& param = GetParam();
    TempDir dir;
    const std::string plain = PlainBytes(param.size);
    dir.Write("photo.jpg", plain);
    CScrambler scrambler(kText);
    ASSERT_TRUE(scrambler.ScrambleFile(dir / "photo.jpg", param.password));

    // The presence of a password decides the extension, the magic, the flag at byte 10 and the
    // check at bytes 12-13, so these expectations all follow from this one value.
    const bool withPassword = !param.password.empty();
    const std::string out = dir / (withPassword ? "photo.XGP" : "photo.XGS");
    EXPECT_EQ(scrambler.lastOutputPath(), out);
    const std::string file = ReadWholeFile(out);
    ASSERT_EQ(file.size(), param.size + 64);
    // Appending '\0' to a std::string adds a real fourth byte. A literal "XGP\0" would end at its
    // first zero when converted and the comparison would cover three bytes.
    EXPECT_EQ(file.substr(0, 4), std::string(withPassword ? "XGP" : "XGS") + '\0');
    EXPECT_EQ(file.substr(4, 4), std::string("JPG") + '\0');
    EXPECT_EQ(file[8], 1);
    EXPECT_EQ(file[9], 0);
    EXPECT_EQ(file[10], withPassword ? 1 : 0);
    // The check is stored low byte first. Both passwords in the suite have at most 16 characters,
    // so taking the CRC of the whole password here gives the same value as taking it of the part
    // that counts.
    const std::uint16_t check = withPassword ? show::CRC16::Of(param.password) : 0;
    EXPECT_EQ(static_cast<std::uint8_t>(file[12]), check & 0xFF);
    EXPECT_EQ(static_cast<std::uint8_t>(file[13]), check >> 8);
    EXPECT_EQ(file.substr(14, 50), std::string(50, '\0'));

    // Length of the part covered by complete blocks. For 100 bytes, 100 - 100 % 44 = 88, so bytes
    // 0 to 87 are combined with the key and 88 to 99 must match the picture unchanged.
    const std::size_t whole = param.size - param.size % 44;
    for (std::size_t i = 0; i < param.size; ++i) {
        const auto expected = i < whole
                                  ? static_cast<std::uint8_t>(static_cast<std::uint8_t>(plain[i]) ^
                                                              KeyByte(i % 44, param.password))
                                  : static_cast<std::uint8_t>(plain[i]);
        // The data starts right after the 64-byte header. The key position restarts with each
        // block, so picture byte 45 sits at file offset 109 and uses key byte 1.
        ASSERT_EQ(static_cast<std::uint8_t>(file[64 + i]), expected) << "byte " << i;
    }

    ASSERT_TRUE(scrambler.ReadProtected(out, param.password));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(scrambler.data()), scrambler.dataLength()),
              plain);
    EXPECT_EQ(ReadWholeFile(dir / "photo.jpg"), plain) << "the plain file stays as it was";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScrambledLayout,
                         ::testing::Values(LayoutCase{100, ""}, LayoutCase{44, ""},
                                           LayoutCase{43, ""}, LayoutCase{1, ""},
                                           LayoutCase{100, "secret"},
                                           LayoutCase{132, "sixteen-chars-xy"}));

// Uses the default text instead of kText: with no complete block, the key cannot show in the
// output whichever text is in use.
TEST(Scrambler, FortyThreeBytesAreStoredUnchanged) {
    TempDir dir;
    const std::string plain = PlainBytes(43);
    dir.Write("a.gif", plain);
    CScrambler scrambler;
    ASSERT_TRUE(scrambler.ScrambleFile(dir / "a.gif", ""));
    EXPECT_EQ(ReadWholeFile(dir / "a.XGS").substr(64), plain);
}

TEST(Scrambler, DefaultTextReadsWhatItWrote) {
    TempDir dir;
    const std::string plain = PlainBytes(1000);
    dir.Write("p.bmp", plain);
    ASSERT_TRUE(CScrambler().ScrambleFile(dir / "p.bmp", "pw"));
    // Without this check, a writer and a reader that both left the bytes alone would still pass
    // the round trip below.
    EXPECT_NE(ReadWholeFile(dir / "p.XGP").substr(64, 44), plain.substr(0, 44));
    CScrambler reader;
    ASSERT_TRUE(reader.ReadProtected(dir / "p.XGP", "pw"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reader.data()), reader.dataLength()),
              plain);
}

// ScrambleFile makes another numbered copy each time it is asked, even for the same picture and
// password. Skipping pictures that already have a copy is what ScrambleFolder does, as
// ASecondRunSkipsPicturesThatHaveTheirCopy shows.
TEST(Scrambler, NumberedNamesWhenTheCopyExists) {
    TempDir dir;
    dir.Write("photo.jpg", PlainBytes(50));
    CScrambler scrambler;
    for (const char* expected : {"photo.XGP", "photo1.XGP", "photo2.XGP"}) {
        ASSERT_TRUE(scrambler.ScrambleFile(dir / "photo.jpg", "pw"));
        EXPECT_EQ(scrambler.lastOutputPath(), dir / expected);
        EXPECT_TRUE(std::filesystem::exists(dir / expected));
    }
    // An XGS copy has a name of its own.
    ASSERT_TRUE(scrambler.ScrambleFile(dir / "photo.jpg", ""));
    EXPECT_EQ(scrambler.lastOutputPath(), dir / "photo.XGS");
}

// Copies made elsewhere differ in case; a name taken in any case is taken.
TEST(Scrambler, NumberedNamesIgnoreLetterCase) {
    TempDir dir;
    dir.Write("photo.jpg", PlainBytes(50));
    dir.Write("photo.xgp", "keep");
    dir.Write("PHOTO1.Xgp", "keep");
    CScrambler scrambler;
    ASSERT_TRUE(scrambler.ScrambleFile(dir / "photo.jpg", "pw"));
    EXPECT_EQ(scrambler.lastOutputPath(), dir / "photo2.XGP");
    // These look up the exact spelling. They show that the earlier candidates were passed over
    // because photo.xgp and PHOTO1.Xgp occupy them in another letter case.
    EXPECT_FALSE(std::filesystem::exists(dir / "photo.XGP"));
    EXPECT_FALSE(std::filesystem::exists(dir / "photo1.XGP"));
    EXPECT_EQ(ReadWholeFile(dir / "photo.xgp"), "keep");
    EXPECT_EQ(ReadWholeFile(dir / "PHOTO1.Xgp"), "keep");
}

// A show from a stranger may hold a link where a copy would go, aimed at a
// file of the user's that does not exist yet: its name is taken, and no
// copy is made through it.
TEST(Scrambler, ALinkTakesItsNameAndNothingIsWrittenThroughIt) {
    const struct {
        const char* name;
        const char* link;     ///< a dangling link beside the picture
        const char* expected; ///< where the copy goes
    } cases[] = {
        {"scrambling", "photo.XGS", "photo1.XGS"},
        {"scrambling, other letter case", "PHOTO.xgs", "photo1.XGS"},
        {"unscrambling", "photo.JPG", "photo1.JPG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The link's target folder has to exist. Otherwise a write through the link would fail by
        // itself and the absence of evil.pth would prove nothing.
        dir.MakeFolder("home");
        dir.Write("show/photo.jpg", PlainBytes(50));
        CScrambler scrambler;
        // The direction follows from the link's name: a link at photo.JPG stands where the
        // unscrambled picture would go, while the XGS links stand where a scrambled copy would go.
        const bool unscrambling = std::string_view(c.link).find(".JPG") != std::string_view::npos;
        if (unscrambling) {
            ASSERT_TRUE(scrambler.ScrambleFile(dir / "show/photo.jpg", ""));
            // With the original still there, unscrambling would find the picture already present
            // and write nothing, so the link's name would never be tried.
            std::filesystem::remove(dir / "show/photo.jpg");
        }
        // A relative target is resolved from the folder holding the link, so "../home/evil.pth"
        // seen from show/ is home/evil.pth in the temporary folder.
        std::filesystem::create_symlink("../home/evil.pth", dir / ("show/" + std::string(c.link)));
        const bool done = unscrambling ? scrambler.UnscrambleFile(dir / "show/photo.XGS", "")
                                       : scrambler.ScrambleFile(dir / "show/photo.jpg", "");
        ASSERT_TRUE(done);
        EXPECT_EQ(scrambler.lastOutputPath(), dir / ("show/" + std::string(c.expected)));
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / ("show/" + std::string(c.expected))));
        EXPECT_FALSE(std::filesystem::exists(dir / "home/evil.pth"));
        // is_symlink looks at the entry itself and does not follow it, so this also catches a link
        // that was replaced by a regular file of the same name.
        EXPECT_TRUE(std::filesystem::is_symlink(dir / ("show/" + std::string(c.link))));
    }
}

TEST(Scrambler, GivesUpRatherThanOverwriteWhenNamesRunOut) {
    TempDir dir;
    dir.Write("photo.jpg", PlainBytes(50));
    dir.Write("photo.XGS", "keep");
    // Together with photo.XGS this fills ten names, the bare one and 1 to 9. The search ends there
    // with NoFreeName instead of going on to photo10.
    for (char c = '1'; c <= '9'; ++c)
        dir.Write(std::string("photo") + c + ".XGS", "keep");
    CScrambler scrambler;
    EXPECT_FALSE(scrambler.ScrambleFile(dir / "photo.jpg", ""));
    EXPECT_EQ(scrambler.scrambleFailure(), picture::ScrambleFailure::NoFreeName);
    EXPECT_EQ(ReadWholeFile(dir / "photo9.XGS"), "keep");
    EXPECT_EQ(ReadWholeFile(dir / "photo.XGS"), "keep");
}

TEST(Scrambler, ScrambleRefusals) {
    TempDir dir;
    using picture::ScrambleFailure;
    struct Case {
        const char* name;
        std::string bytes;
        ScrambleFailure why;
    };
    // The first row is refused for its content, the leading "XG", although its extension is
    // acceptable. The last five hold readable bytes and are refused for their extension or for
    // having none.
    const Case cases[] = {
        // a protected file renamed to .jpg
        {"already.jpg", "XG" + PlainBytes(60), ScrambleFailure::AlreadyProtected},
        {"empty.jpg", "", ScrambleFailure::CannotRead},
        {"drawing.wmf", PlainBytes(60), ScrambleFailure::NotAPicture},
        {"drawing.emf", PlainBytes(60), ScrambleFailure::NotAPicture},
        {"icon.ico", PlainBytes(60), ScrambleFailure::NotAPicture},
        {"photo.jif", PlainBytes(60), ScrambleFailure::NotAPicture},
        {"noextension", PlainBytes(60), ScrambleFailure::NotAPicture},
    };
    // One object runs through all the rows, so the reason has to be set anew by each failing call;
    // one left over from the previous row would show up as a mismatch when the reason changes.
    CScrambler scrambler;
    for (const auto& c : cases) {
        dir.Write(c.name, c.bytes);
        EXPECT_FALSE(scrambler.ScrambleFile(dir / c.name, "")) << c.name;
        EXPECT_EQ(scrambler.scrambleFailure(), c.why) << c.name;
    }
    EXPECT_FALSE(scrambler.ScrambleFile(dir / "missing.jpg", ""));
    EXPECT_EQ(scrambler.scrambleFailure(), ScrambleFailure::CannotRead);
    EXPECT_FALSE(std::filesystem::exists(dir / "already.XGS"));
    EXPECT_FALSE(std::filesystem::exists(dir / "drawing.XGS"));
}

TEST(Scrambler, ExtensionsThatCanBeScrambled) {
    TempDir dir;
    CScrambler scrambler;
    // The base names differ so that each copy gets its plain, unnumbered name and can be read back
    // as a.XGS and b.XGS below.
    for (const char* name : {"a.jpgx", "b.Jpeg", "c.bmp", "d.DIB", "e.gif"}) {
        dir.Write(name, PlainBytes(50));
        EXPECT_TRUE(scrambler.ScrambleFile(dir / name, "")) << name;
    }
    // The extension is stored in upper case. Four letters fill bytes 4 to 7 completely, so a
    // reader cannot count on a terminating zero in this field.
    EXPECT_EQ(ReadWholeFile(dir / "a.XGS").substr(4, 4), "JPGX");
    EXPECT_EQ(ReadWholeFile(dir / "b.XGS").substr(4, 4), "JPEG");
}

TEST(Scrambler, UnscrambleWritesTheStoredExtension) {
    TempDir dir;
    const std::string plain = PlainBytes(300);
    dir.Write("photo.jpeg", plain);
    CScrambler scrambler;
    ASSERT_TRUE(scrambler.ScrambleFile(dir / "photo.jpeg", "pw"));
    // Names are compared ignoring case, so photo.jpeg with the same bytes would count as the
    // picture already being there and photo.JPEG would not be written.
    std::filesystem::remove(dir / "photo.jpeg");
    ASSERT_TRUE(scrambler.UnscrambleFile(dir / "photo.XGP", "pw"));
    EXPECT_EQ(scrambler.status(), picture::kStatusWritten);
    EXPECT_EQ(scrambler.lastOutputPath(), dir / "photo.JPEG");
    EXPECT_EQ(ReadWholeFile(dir / "photo.JPEG"), plain);
    EXPECT_EQ(ReadWholeFile(dir / "photo.XGP").size(), plain.size() + 64);
}

// Sorts by byte value, so upper case comes before lower case and '.' before digits. The expected
// lists in the tests have to be written in that order, for example PHOTO1.jpg, photo.XGS,
// photo.jpg, photo2.JPG.
std::vector<std::string> SortedNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Unscrambling never writes over a file and never puts a second copy of a
// picture beside it: names are tested ignoring case, as scrambling does.
TEST(Scrambler, UnscrambleNeverOverwritesNorDuplicates) {
    // A row describes the folder beside photo.XGS before unscrambling and all of it afterwards. An
    // empty written field means that the picture was recognised by its bytes under an existing
    // name, so no file may be added.
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::string>> before; ///< besides photo.XGS
        std::string written;                                     ///< the new file, empty for none
        std::vector<std::string> after;
    };
    const std::string plain = PlainBytes(120);
    const Row rows[] = {
        {"the original beside its copy", {{"photo.jpg", plain}}, "", {"photo.XGS", "photo.jpg"}},
        {"another picture under the stored name",
         {{"photo.JPG", "other"}},
         "photo1.JPG",
         {"photo.JPG", "photo.XGS", "photo1.JPG"}},
        {"another picture in other letter case",
         {{"Photo.jpg", "other"}},
         "photo1.JPG",
         {"Photo.jpg", "photo.XGS", "photo1.JPG"}},
        {"the numbered name taken too",
         {{"photo.jpg", "other"}, {"PHOTO1.jpg", "other"}},
         "photo2.JPG",
         {"PHOTO1.jpg", "photo.XGS", "photo.jpg", "photo2.JPG"}},
        {"an earlier unscramble's result",
         {{"photo.jpg", "other"}, {"photo1.JPG", plain}},
         "",
         {"photo.XGS", "photo.jpg", "photo1.JPG"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        dir.Write("photo.jpg", plain);
        // The copy is made and the original removed before the row's files go in, because those
        // may reuse the name photo.jpg with other content.
        ASSERT_TRUE(CScrambler().ScrambleFile(dir / "photo.jpg", ""));
        std::filesystem::remove(dir / "photo.jpg");
        for (const auto& [name, bytes] : row.before)
            dir.Write(name, bytes);

        CScrambler scrambler;
        // Finding the picture already there counts as success too. The two outcomes differ in
        // status(), not in the return value.
        ASSERT_TRUE(scrambler.UnscrambleFile(dir / "photo.XGS", ""));
        EXPECT_EQ(scrambler.status(),
                  row.written.empty() ? picture::kStatusAlreadyThere : picture::kStatusWritten);
        if (!row.written.empty()) {
            EXPECT_EQ(ReadWholeFile(dir / row.written), plain);
        }
        for (const auto& [name, bytes] : row.before)
            EXPECT_EQ(ReadWholeFile(dir / name), bytes) << name << " was overwritten";
        EXPECT_EQ(SortedNames(dir.path()), row.after);
    }
}

// a.XGS and A.XGS are the same name when case is ignored, so one of the two copies has to get a
// number. Two originals and two copies make the four names expected below.
TEST(ScrambleFolder, UpperAndLowerCaseOriginalsRoundTripWithoutLoss) {
    TempDir dir;
    dir.Write("a.jpg", PlainBytes(60));
    dir.Write("A.JPG", PlainBytes(70));
    CScrambler scrambler;
    scrambler.ScrambleFolder(dir.path(), "");
    EXPECT_EQ(scrambler.fileCount(), 2);
    EXPECT_EQ(SortedNames(dir.path()).size(), 4u);

    // Originals still there: each copy finds its picture, nothing is written.
    scrambler.UnscrambleFolder(dir.path(), "", nullptr);
    EXPECT_EQ(scrambler.fileCount(), 0);
    EXPECT_EQ(scrambler.skippedCount(), 2);
    EXPECT_EQ(SortedNames(dir.path()).size(), 4u);
    EXPECT_EQ(scrambler.SkippedText(true), "2 skipped: the picture is already there.");

    // Originals gone: both come back, neither over the other.
    std::filesystem::remove(dir / "a.jpg");
    std::filesystem::remove(dir / "A.JPG");
    scrambler.UnscrambleFolder(dir.path(), "", nullptr);
    EXPECT_EQ(scrambler.fileCount(), 2);
    // Contents are compared instead of names, because which picture ends up with the numbered name
    // is not what matters here. The sizes 60 and 70 tell the two apart, and a picture written over
    // the other would leave the set short.
    std::multiset<std::string> contents;
    for (const std::string& name : SortedNames(dir.path()))
        if (picture::UpperExtension(name) == "JPG")
            contents.insert(ReadWholeFile(dir / name));
    EXPECT_EQ(contents, (std::multiset<std::string>{PlainBytes(60), PlainBytes(70)}));
}

TEST(ScrambleFolder, ASecondRunSkipsPicturesThatHaveTheirCopy) {
    TempDir dir;
    dir.Write("a.jpg", PlainBytes(60));
    dir.Write("a.gif", PlainBytes(70)); // its copy is a1.XGP
    dir.Write("b.jpg", PlainBytes(80));
    CScrambler scrambler;
    // a.jpg and a.gif share a base name, so one of their copies carries a number. The second run
    // must still match that numbered copy to its picture, or it would add a further one.
    scrambler.ScrambleFolder(dir.path(), "pw");
    ASSERT_EQ(scrambler.fileCount(), 3);
    EXPECT_EQ(scrambler.skippedCount(), 0);
    // The text is empty when nothing was skipped. The argument picks the wording: false for a
    // scrambling run, true for an unscrambling run.
    EXPECT_TRUE(scrambler.SkippedText(false).empty());
    const auto firstRun = SortedNames(dir.path());

    scrambler.ScrambleFolder(dir.path(), "pw");
    EXPECT_EQ(scrambler.fileCount(), 0);
    EXPECT_EQ(scrambler.skippedCount(), 3);
    EXPECT_EQ(SortedNames(dir.path()), firstRun) << "no photo1.XGP for a picture already done";
    EXPECT_EQ(scrambler.SkippedText(false), "3 skipped: they already have a protected copy.");

    // Without a password the copies still count; a new picture is scrambled.
    dir.Write("c.bmp", PlainBytes(90));
    // The three earlier pictures have XGP copies, and this run would write XGS. They are skipped
    // all the same, so a change of password does not produce a second set of copies.
    scrambler.ScrambleFolder(dir.path(), "");
    EXPECT_EQ(scrambler.fileCount(), 1);
    EXPECT_EQ(scrambler.skippedCount(), 3);
    EXPECT_TRUE(std::filesystem::exists(dir / "c.XGS"));
}

// Builds a 64-byte header by hand. The magic must have exactly three characters, since it replaces
// three and any other length would shift the fields behind it. Format and flags fill only their
// low bytes, so they have to stay below 256. The check goes low byte first: 0x1234 becomes 0x34 at
// byte 12 and 0x12 at byte 13.
std::string Header(const char* magic, const char* ext, int format, int flags, std::uint16_t check) {
    std::string h(64, '\0');
    h.replace(0, 3, magic);
    h.replace(4, std::string_view(ext).size(), ext);
    h[8] = static_cast<char>(format);
    h[10] = static_cast<char>(flags);
    h[12] = static_cast<char>(check & 0xFF);
    h[13] = static_cast<char>(check >> 8);
    return h;
}

TEST(Scrambler, ReadStatuses) {
    TempDir dir;
    {
        CScrambler writer;
        dir.Write("pw.jpg", PlainBytes(90));
        dir.Write("open.jpg", PlainBytes(90));
        ASSERT_TRUE(writer.ScrambleFile(dir / "pw.jpg", "Secret"));
        ASSERT_TRUE(writer.ScrambleFile(dir / "open.jpg", ""));
    }
    dir.Write("short.xgs", std::string(40, '\0'));
    dir.Write("empty.xgs", "");
    // Format 2 data has to authenticate, which these made-up bytes do not, so the expected status
    // is 8, a damaged file.
    dir.Write("format2.XGS", Header("XGS", "JPG", 2, 0, 0) + PlainBytes(50));
    // Cut to 20 bytes, this still contains the password flag and the check at bytes 12-13. The
    // expected status is 6 for the password, not the 5 that the 40-byte file without a magic gets.
    dir.Write("shortpw.xgp", Header("XGP", "JPG", 1, 1, 0x1234).substr(0, 20));
    dir.Write("headeronly.xgs", Header("XGS", "JPG", 1, 0, 0));
    dir.Write("plain.jpg", PlainBytes(90));
    dir.Write("dotted.xgsx", Header("XGS", "JPG", 1, 0, 0) + PlainBytes(10));

    struct Case {
        const char* name;
        const char* password;
        bool ok;
        int status;
    };
    // Status 5 appears both for a good read and for short.xgs, so the status alone does not tell
    // success from failure and each row also gives the return value. Passwords are case-sensitive,
    // and one given for a file without the password flag is ignored.
    const Case cases[] = {
        {"pw.XGP", "Secret", true, 5},   {"pw.XGP", "", false, 6},
        {"pw.XGP", "secret", false, 6},  {"open.XGS", "ignored", true, 5},
        {"open.XGS", "", true, 5},       {"short.xgs", "", false, 5},
        {"empty.xgs", "", false, 4},     {"missing.xgs", "", false, 4},
        {"format2.XGS", "", false, 8},   {"shortpw.xgp", "", false, 6},
        {"headeronly.xgs", "", true, 5}, {"plain.jpg", "", false, 3},
        {"dotted.xgsx", "", true, 5},
    };
    for (const auto& c : cases) {
        CScrambler reader;
        EXPECT_EQ(reader.ReadProtected(dir / c.name, c.password), c.ok) << c.name;
        EXPECT_EQ(reader.status(), c.status) << c.name;
    }
    CScrambler reader;
    ASSERT_TRUE(reader.ReadProtected(dir / "headeronly.xgs", ""));
    EXPECT_EQ(reader.dataLength(), 0u);
    // A header with no data behind it reads successfully with zero bytes, but UnscrambleFile
    // refuses it, so no empty picture file comes out of it.
    EXPECT_FALSE(reader.UnscrambleFile(dir / "headeronly.xgs", ""));
    EXPECT_EQ(reader.status(), picture::kStatusDamaged);
}

TEST(Scrambler, OnlySixteenPasswordCharactersCount) {
    TempDir dir;
    dir.Write("p.jpg", PlainBytes(200));
    dir.Write("q.jpg", PlainBytes(200));
    ASSERT_TRUE(CScrambler().ScrambleFile(dir / "p.jpg", "abcdefghijklmnop"));
    // Written with a longer password, the copy must still be readable.
    ASSERT_TRUE(CScrambler().ScrambleFile(dir / "q.jpg", "abcdefghijklmnopLONGER"));
    // All four pairings must open. That works only if the key and the stored check both come from
    // the same first 16 characters, on writing as well as on reading.
    for (const char* name : {"p.XGP", "q.XGP"}) {
        for (const char* password : {"abcdefghijklmnop", "abcdefghijklmnopEXTRA"}) {
            CScrambler reader;
            ASSERT_TRUE(reader.ReadProtected(dir / name, password)) << name << " " << password;
            EXPECT_EQ(
                std::string(reinterpret_cast<const char*>(reader.data()), reader.dataLength()),
                PlainBytes(200));
        }
    }
}

TEST(Scrambler, UnscrambleNeverReplacesTheProtectedFile) {
    TempDir dir;
    // A crafted header whose stored extension names the file itself.
    const std::string crafted = Header("XGS", "XGS", 1, 0, 0) + PlainBytes(100);
    dir.Write("self.XGS", crafted);
    CScrambler scrambler;
    EXPECT_FALSE(scrambler.UnscrambleFile(dir / "self.XGS", ""));
    EXPECT_EQ(scrambler.status(), picture::kStatusCannotWrite);
    EXPECT_EQ(ReadWholeFile(dir / "self.XGS"), crafted);
}

TEST(Scrambler, FailedWriteLeavesNothingBehind) {
    TempDir dir;
    dir.Write("photo.jpg", PlainBytes(100));
    CScrambler scrambler;
    ASSERT_TRUE(scrambler.ScrambleFile(dir / "photo.jpg", ""));
    // If the original stayed, unscrambling would stop at finding it and never reach the failing
    // Write below.
    std::filesystem::remove(dir / "photo.jpg");
    // The disk fills up while the copy is written.
    struct FullDisk : show::FileWriterCalls {
        ssize_t Write(int, const void*, std::size_t) override {
            errno = ENOSPC;
            return -1;
        }
    } full;
    // Installed after the scrambling, which needs working writes. It is declared after full and so
    // destroyed first, which means the replaced calls never refer to a dead object.
    show::ScopedFileWriterCalls installed(full);
    EXPECT_FALSE(scrambler.UnscrambleFile(dir / "photo.XGS", ""));
    EXPECT_EQ(scrambler.status(), picture::kStatusCannotWrite);
    // The protected file must be the sole entry: neither a partial photo.JPG nor any other
    // leftover of the failed write may remain.
    EXPECT_EQ(Names(dir.path()), "photo.XGS ");
}

TEST(ScrambleFolder, ScramblesPicturesOnlyAndCounts) {
    TempDir dir;
    dir.Write("a.jpg", PlainBytes(60));
    dir.Write("B.GIF", PlainBytes(60));
    dir.Write("c.bmp", "XG" + PlainBytes(60)); // already protected: not counted
    dir.Write("d.wmf", PlainBytes(60));
    dir.Write("e.txt", PlainBytes(60));
    dir.Write("sub.jpg/inner.jpg", PlainBytes(60)); // folders are not entered
    CScrambler scrambler;
    scrambler.ScrambleFolder(dir.path(), "pw");
    EXPECT_EQ(scrambler.fileCount(), 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "a.XGP"));
    EXPECT_TRUE(std::filesystem::exists(dir / "B.XGP"));
    EXPECT_FALSE(std::filesystem::exists(dir / "sub.jpg/inner.XGP"));

    // An empty folder path does nothing but still resets the count, which was 2 after the run
    // above.
    scrambler.ScrambleFolder("", "pw");
    EXPECT_EQ(scrambler.fileCount(), 0);
}

TEST(ScrambleFolder, ProgressStopsAfterTheCurrentFileAndEveryCopyReads) {
    TempDir dir;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        dir.Write(name, PlainBytes(100));
    CScrambler scrambler;
    std::vector<std::pair<std::size_t, std::size_t>> calls;
    // The callback runs once before the first file and again after each finished one, and
    // returning false ends the run. With four pictures it sees (0, 4), (1, 4) and (2, 4), and the
    // last call returns false, so c.jpg is never started.
    scrambler.SetFolderProgress([&](std::size_t done, std::size_t total) {
        calls.emplace_back(done, total);
        return done < 2; // Cancel pressed while the second file was written
    });
    scrambler.ScrambleFolder(dir.path(), "");
    EXPECT_EQ(scrambler.fileCount(), 2);
    EXPECT_EQ(calls, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 4}, {1, 4}, {2, 4}}));
    EXPECT_FALSE(std::filesystem::exists(dir / "c.XGS"));
    for (const char* name : {"a.XGS", "b.XGS"}) {
        CScrambler reader;
        ASSERT_TRUE(reader.ReadProtected(dir / name, "")) << name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(reader.data()), reader.dataLength()),
                  PlainBytes(100));
    }

    scrambler.SetFolderProgress([](std::size_t, std::size_t) { return false; });
    scrambler.UnscrambleFolder(dir.path(), "", nullptr);
    EXPECT_EQ(scrambler.fileCount(), 0);
}

TEST(UnscrambleFolder, StopsAtTheFirstFailureWithItsMessage) {
    TempDir dir;
    dir.Write("a.jpg", PlainBytes(60));
    dir.Write("b.jpg", PlainBytes(70));
    dir.Write("c.jpg", PlainBytes(80));
    CScrambler writer;
    ASSERT_TRUE(writer.ScrambleFile(dir / "a.jpg", ""));
    ASSERT_TRUE(writer.ScrambleFile(dir / "b.jpg", "pw"));
    ASSERT_TRUE(writer.ScrambleFile(dir / "c.jpg", ""));
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        std::filesystem::remove(dir / name);
    // Files are taken in an order that ignores case. In plain byte order B.XGP would come before
    // a.XGS, the run would fail at once and the count below would be 0 instead of 1.
    std::filesystem::rename(dir / "b.XGP", dir / "B.XGP"); // listed between a and c

    testing_support::ScriptedMessages messages;
    CScrambler scrambler;
    // a.XGS needs no password and is written, then B.XGP fails on the empty one. The run ends
    // there with a single message, which is why c.JPG must not exist.
    scrambler.UnscrambleFolder(dir.path(), "", &messages);
    EXPECT_EQ(scrambler.fileCount(), 1);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "ERROR:\n\nThe password is invalid.");
    EXPECT_TRUE(std::filesystem::exists(dir / "a.JPG"));
    EXPECT_FALSE(std::filesystem::exists(dir / "c.JPG"));

    messages.shown.clear();
    scrambler.UnscrambleFolder(dir.path(), "pw", &messages);
    // B and c are written this time. The password does not get in the way of c.XGS, because copies
    // made without one ignore it.
    EXPECT_EQ(scrambler.fileCount(), 2);
    EXPECT_EQ(scrambler.skippedCount(), 1) << "a.JPG from the first run is not written twice";
    EXPECT_FALSE(std::filesystem::exists(dir / "a1.JPG"));
    EXPECT_TRUE(messages.shown.empty());
    // The new name takes its base from the protected file as it is called now, hence B.JPG,
    // although the picture was b.jpg when it was scrambled.
    EXPECT_EQ(ReadWholeFile(dir / "B.JPG"), PlainBytes(70));
}

TEST(UnscrambleFolder, MessageNamesTheFile) {
    TempDir dir;
    dir.Write("empty.XGS", "");
    testing_support::ScriptedMessages messages;
    CScrambler scrambler;
    scrambler.UnscrambleFolder(dir.path(), "", &messages);
    EXPECT_EQ(scrambler.fileCount(), 0);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], "ERROR:\n\nThe file cannot be opened:\n" + (dir / "empty.XGS"));
}

// The texts apply to failures. Status 5 has a memory message here, yet ReadStatuses shows it after
// successful reads too, so a caller has to check the return value before showing a text. Status 3,
// which a plain picture gives, has no text at all.
TEST(Scrambler, StatusMessages) {
    EXPECT_EQ(CScrambler::StatusMessage(1, "/x/a.XGP"),
              "ERROR:\n\nThe file cannot be opened for write:\n/x/a.XGP");
    EXPECT_EQ(CScrambler::StatusMessage(5, "/x/a.XGP"), "ERROR:\n\nNo more memory is available.");
    EXPECT_EQ(CScrambler::StatusMessage(3, "/x/a.XGP"), "");
    EXPECT_EQ(CScrambler::StatusMessage(picture::kStatusDamagedFile, "/x/a.XGP"),
              "ERROR:\n\nThe protected picture is damaged:\n/x/a.XGP");
}

} // namespace
