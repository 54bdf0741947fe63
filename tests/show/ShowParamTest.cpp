#include "show/CShowParam.h"

#include "kit/core/ShowPath.h"
#include "show/ArchiveString.h"
#include "show/Crc16.h"
#include "tests/show/ShowFileBuilder.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using show::CShowParam;
using showtest::Prefixed;
using showtest::ShowFile;
using testing_support::ReadWholeFile;
using testing_support::ScriptedMessages;
using testing_support::TempDir;

namespace {

// The folder of the default path is the base for relative picture paths, which is why expectations
// start with "/show". The message object is local, so tests that care about questions call
// ReadFile with their own instead.
CShowParam ReadBytes(const std::string& bytes, const std::string& path = "/show/show.ini") {
    CShowParam p;
    ScriptedMessages messages;
    p.Read(bytes, path, messages);
    return p;
}

// The records of a complete file in their order, with typical values.
std::vector<std::string> FullRecords(const std::string& crc) {
    // Keep this order when adding a record: the reader takes records in sequence, and
    // SizeRatioIsLimitedAfterReading overwrites index 6 (SIZERATIO) and index 7 (WIDTH). Several
    // values, such as TIMER=7 against the default 5, differ from the defaults so that a record
    // that was not read shows up.
    return {"CRC=" + crc,
            "IMAGEINFO=pics\\list.txt",
            "WRAP=0",
            "TIMER=7",
            "AUTOEXIT=1",
            "FULLSCREEN=0",
            "SIZERATIO=80",
            "WIDTH=800",
            "HEIGHT=600",
            "SHOWBUTTONS=1",
            "SHOWERROR=0",
            "IMAGEINFOTYPE=2",
            "BGCOLOR_R=10",
            "BGCOLOR_G=20",
            "BGCOLOR_B=30",
            "BUTTON_POS=0",
            "CONTEXTMENU=1",
            "OPT1=1",
            "SKIN=2",
            "CPR=(c) Aldmark",
            "RECURSIV=1",
            "INFOWIDTH=400",
            "INFOHEIGHT=120",
            "INFOAUTOOPEN=1",
            "SHOWPATH=0",
            "TITLE=Holiday",
            "INFOTEXTSTOPTIMER=1",
            "AUTOCLOSE=1",
            "BGS_MUTE=1",
            "BGS_REPEAT=0",
            "BGS_FILE=music.mp3",
            "OPT2=" + CShowParam::EncodePassword("secret")};
}

TEST(ShowParam, DefaultsAndConstructor) {
    CShowParam p;
    EXPECT_FALSE(p.loaded);
    EXPECT_FALSE(p.modified);
    EXPECT_EQ(p.timer, 5);
    EXPECT_EQ(p.wrap, 0);
    EXPECT_EQ(p.skin, 1);
    EXPECT_EQ(p.contextMenu, 1);
    // The default grey is 160 in each of the three colour bytes.
    EXPECT_EQ(p.bgColor, 0xA0A0A0u);
    EXPECT_EQ(p.bgsMute, 1);
    // Both fields get values a fresh object does not have, so the checks after SetDefaults can
    // tell a reset field from one left alone.
    p.fileVersion = "016002";
    p.emptyListPicture = true;
    p.SetDefaults();
    EXPECT_TRUE(p.modified);
    EXPECT_FALSE(p.emptyListPicture);
    EXPECT_EQ(p.fileVersion, "016002") << "SetDefaults leaves the version alone";
}

TEST(ShowParam, ReadsEveryRecordOfAWindowsFile) {
    const CShowParam p = ReadBytes(ShowFile("016002", FullRecords("12345")));
    EXPECT_TRUE(p.loaded);
    EXPECT_EQ(p.fileVersion, "016002");
    EXPECT_EQ(p.storedChecksum, 12345);
    EXPECT_EQ(p.imageInfo, "/show/pics/list.txt");
    EXPECT_EQ(p.wrap, 0);
    EXPECT_EQ(p.timer, 7);
    EXPECT_EQ(p.autoExit, 1);
    EXPECT_EQ(p.fullScreen, 0);
    EXPECT_EQ(p.sizeRatio, 80);
    EXPECT_EQ(p.width, 800);
    EXPECT_EQ(p.height, 600);
    EXPECT_EQ(p.imageInfoType, 2);
    // Red sits in the lowest byte and blue in the third: 10 + 20 * 256 + 30 * 65536 gives
    // 0x1E140A.
    EXPECT_EQ(p.bgColor, 10u | (20u << 8) | (30u << 16));
    EXPECT_EQ(p.opt1, 1);
    EXPECT_EQ(p.skin, 2);
    EXPECT_EQ(p.cpr, "(c) Aldmark");
    EXPECT_EQ(p.recursiv, 1);
    EXPECT_EQ(p.infoWidth, 400);
    EXPECT_EQ(p.infoHeight, 120);
    EXPECT_EQ(p.infoAutoOpen, 1);
    EXPECT_EQ(p.showPath, 0);
    EXPECT_EQ(p.title, "Holiday");
    EXPECT_EQ(p.infoTextStopTimer, 1);
    EXPECT_EQ(p.autoClose, 1);
    EXPECT_EQ(p.bgsMute, 1);
    EXPECT_EQ(p.bgsRepeat, 0);
    EXPECT_EQ(p.bgsFile, "music.mp3");
    EXPECT_EQ(p.opt2, "secret");
    // Reading must leave the flag clear, although SetDefaults sets it.
    EXPECT_FALSE(p.modified);
    EXPECT_TRUE(p.IsDamaged()) << "12345 is not the checksum of these values";
}

TEST(ShowParam, FileEndingAfterHeaderTakesMissingValues) {
    // With no records at all, fields take missing values that are a different set from the
    // constructor defaults: wrap becomes 1 instead of 0, skin 0 instead of 1, bgsMute 0 instead of
    // 1 and the colour 0 instead of 0xA0A0A0. Merging the two sets would break this test or
    // DefaultsAndConstructor.
    const CShowParam p = ReadBytes(showtest::Header("016002"));
    EXPECT_TRUE(p.loaded);
    EXPECT_EQ(p.wrap, 1);
    EXPECT_EQ(p.skin, 0);
    EXPECT_EQ(p.contextMenu, 0);
    EXPECT_EQ(p.showError, 1);
    EXPECT_EQ(p.bgsMute, 0);
    EXPECT_EQ(p.bgColor, 0u);
    EXPECT_EQ(p.sizeRatio, 90);
    // An absent picture path resolves to the folder of the settings file, without a trailing
    // slash.
    EXPECT_EQ(p.imageInfo, "/show");
    // 0xFFFF stands in for an absent CRC record, and BadInputNeverFailsReading relies on the same
    // value.
    EXPECT_EQ(p.storedChecksum, 0xFFFF);
    EXPECT_TRUE(p.IsDamaged());
    EXPECT_FALSE(ReadBytes(showtest::Header("013999")).IsDamaged())
        << "files before 014000 are never damaged";
}

TEST(ShowParam, KeyCaseIgnoredAndMismatchConsumesRecord) {
    // WRAP=0 is chosen because the missing value is 1, so reading 0 proves that the lower-case key
    // matched. Likewise TIMERX carries 3 so that it cannot be confused with the missing value 5.
    const CShowParam p = ReadBytes(ShowFile(
        "016002", {"CRC=1", "IMAGEINFO=a.jpg", "wrap=0", "TIMERX=3", "AUTOEXIT=1", "FULLSCREEN="}));
    EXPECT_EQ(p.wrap, 0);
    EXPECT_EQ(p.timer, 5) << "a record with another key gives the missing value";
    EXPECT_EQ(p.autoExit, 1) << "the mismatching record is consumed, the next one read";
    EXPECT_EQ(p.fullScreen, 1) << "an empty value gives the missing value";
}

TEST(ShowParam, IntegersFromLeadingDigits) {
    // Text without leading digits counts as 0, not as missing: WRAP=abc gives 0 where an absent
    // record gives 1. Parsing stops at the first non-digit, so 12s gives 12, and a leading minus
    // sign is honoured.
    const CShowParam p = ReadBytes(
        ShowFile("016002", {"CRC=1", "IMAGEINFO=a.jpg", "WRAP=abc", "TIMER=12s", "AUTOEXIT=-3"}));
    EXPECT_EQ(p.wrap, 0);
    EXPECT_EQ(p.timer, 12);
    EXPECT_EQ(p.autoExit, -3);
}

TEST(ShowParam, SizeRatioIsLimitedAfterReading) {
    // The range is 50 to 100 with both ends allowed, but a negative value goes to the upper end:
    // 30 becomes 50 while -5 becomes 100. A plain clamp would turn -5 into 50 and fail here.
    const std::vector<std::pair<std::string, int>> cases = {{"120", 100}, {"30", 50}, {"-5", 100},
                                                            {"75", 75},   {"50", 50}, {"100", 100}};
    for (const auto& [stored, expected] : cases) {
        std::vector<std::string> records = FullRecords("1");
        records[6] = "SIZERATIO=" + stored;
        EXPECT_EQ(ReadBytes(ShowFile("016002", records)).sizeRatio, expected) << stored;
    }
    // A fresh list keeps the ratio cases out of this check. The same WIDTH=5000 is cut to 2048
    // when it comes from the older form, so the limit belongs to that import and not to this
    // reader.
    std::vector<std::string> records = FullRecords("1");
    records[7] = "WIDTH=5000";
    EXPECT_EQ(ReadBytes(ShowFile("016002", records)).width, 5000) << "current form keeps WIDTH";
}

TEST(ShowParam, ImageInfoIsMadeAbsoluteOnReading) {
    // Relative paths are joined to the folder of the settings file and a leading ".\" disappears.
    // A leading backslash means the path is already absolute, so just its separators change, and a
    // path with a drive letter stays untouched, backslashes included.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"pics\\list.txt", "/show/pics/list.txt"}, {".\\", "/show"},
        {".\\pics\\a.jpg", "/show/pics/a.jpg"},    {"a.jpg", "/show/a.jpg"},
        {"D:\\x\\y.jpg", "D:\\x\\y.jpg"},          {"\\media\\cd\\a.jpg", "/media/cd/a.jpg"},
    };
    for (const auto& [stored, expected] : cases) {
        const CShowParam p =
            ReadBytes(ShowFile("016002", {"CRC=1", "IMAGEINFO=" + stored}), "/show/show.ini");
        EXPECT_EQ(p.imageInfo, expected) << stored;
    }
}

TEST(ShowParam, WriteMakesImageInfoRelativeAndLowerCase) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/data/Show/Pics/A.jpg", "pics\\a.jpg"},
        {"/data/show/Pics/A.jpg", "pics\\a.jpg"},
        {"/data/Show", ".\\"},
        {"/data/Showtime/a.jpg", "\\data\\Showtime\\a.jpg"},
        {"/elsewhere/B.jpg", "\\elsewhere\\B.jpg"},
        {"D:\\x\\Y.jpg", "D:\\x\\Y.jpg"},
        {"", ".\\"}, // nothing named: the show's folder, as a reader takes it
    };
    for (const auto& [memory, stored] : cases) {
        CShowParam p;
        p.imageInfo = memory;
        const std::string bytes = p.Write("/data/Show/show.ini");
        const std::string expected = Prefixed("IMAGEINFO=" + stored);
        EXPECT_NE(bytes.find(expected), std::string::npos) << memory;
        EXPECT_FALSE(ReadBytes(bytes, "/data/Show/show.ini").IsDamaged()) << memory;
    }
}

TEST(ShowParam, WriterLayoutIsByteExact) {
    CShowParam p;
    p.fileVersion = "016002";
    p.imageInfo = "/s/a.jpg";
    p.opt2 = "pw";
    const std::string bytes = p.Write("/s/show.ini");
    const std::string header = "=======\r\nFileversion=016002\r\nInternet=";
    ASSERT_EQ(bytes.substr(0, header.size()), header);
    show::ArchiveReader reader(bytes);
    std::string line;
    // The header has five lines: a rule, version, Internet, EMail and a closing rule. Reading
    // exactly these leaves the reader at the first length prefix; one line more or fewer would
    // misplace the record reads below.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "=======");
    std::string record;
    ASSERT_TRUE(reader.ReadString(record));
    // Write fills in writtenChecksum, so the comparison is meaningful after that call and not
    // before.
    EXPECT_EQ(record, "CRC=" + std::to_string(p.writtenChecksum));
    std::vector<std::string> keys;
    std::string last;
    while (reader.ReadString(record)) {
        keys.push_back(record.substr(0, record.find('=')));
        last = record;
    }
    // The first key is skipped because the CRC record was already consumed above. What remains
    // fixes both the set of keys and their order.
    const std::vector<std::string> expected(CShowParam::RecordKeys().begin() + 1,
                                            CShowParam::RecordKeys().end());
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(last, "OPT2=" + CShowParam::EncodePassword("pw"));
    // The loop ends as soon as a string cannot be read, so this separately rules out leftover
    // bytes after the last record.
    EXPECT_TRUE(reader.AtEnd());
}

TEST(ShowParam, RoundTripThroughAFileIsIntact) {
    TempDir dir;
    CShowParam p;
    p.fileVersion = "016002";
    // The capital P makes the lower-casing visible: the path comes back as "pics" and is joined to
    // the temporary folder again.
    p.imageInfo = dir / "Pics";
    p.title = "Grüße";
    p.cpr = "(c) 2026";
    p.opt2 = "geheim";
    p.timer = 65;
    // The three components are set instead of the combined colour, since they are what the records
    // hold. After rereading they combine to 1 + (2 << 8) + (3 << 16) = 0x030201.
    p.bgColorR = 1;
    p.bgColorG = 2;
    p.bgColorB = 3;
    ASSERT_TRUE(p.WriteFile(dir / "show.ini"));
    ScriptedMessages messages;
    CShowParam q;
    ASSERT_TRUE(q.ReadFile(dir / "show.ini", messages));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(q.IsDamaged());
    EXPECT_EQ(q.storedChecksum, q.computedChecksum);
    EXPECT_EQ(q.imageInfo, dir / "pics") << "the relative form is stored lower-cased";
    EXPECT_EQ(q.title, "Grüße");
    EXPECT_EQ(q.opt2, "geheim");
    EXPECT_EQ(q.timer, 65);
    EXPECT_EQ(q.bgColor, 0x030201u);
    EXPECT_EQ(q.fileVersion, "016002");
}

TEST(ShowParam, ChecksumIgnoresFieldsOutsideItAndLetterCase) {
    CShowParam base;
    base.imageInfo = "pics/List.txt";
    base.cpr = "Aldmark";
    base.ComputeChecksum();
    const auto reference = base.computedChecksum;

    // The base is copied for each call, so a change is measured alone and does not carry over to
    // the next check. The checksum has to be recomputed explicitly, as assigning a field does not
    // update it.
    auto checksumAfter = [&](auto change) {
        CShowParam p = base;
        change(p);
        p.ComputeChecksum();
        return p.computedChecksum;
    };
    EXPECT_EQ(checksumAfter([](CShowParam& p) { p.title = "other"; }), reference);
    EXPECT_EQ(checksumAfter([](CShowParam& p) { p.opt2 = "pw"; }), reference);
    EXPECT_EQ(checksumAfter([](CShowParam& p) { p.recursiv = 1; }), reference);
    EXPECT_EQ(checksumAfter([](CShowParam& p) { p.bgsFile = "x.wav"; }), reference);
    EXPECT_EQ(checksumAfter([](CShowParam& p) { p.infoWidth = 1; }), reference);
    EXPECT_EQ(checksumAfter([](CShowParam& p) { p.imageInfo = "PICS/list.TXT"; }), reference);
    EXPECT_EQ(checksumAfter([](CShowParam& p) { p.cpr = "ALDMARK"; }), reference);
    // The values for the "not equal" checks must differ from those in the base object. Wrap starts
    // at 0 and skin at 1, so setting either to its default would leave the checksum as it was.
    EXPECT_NE(checksumAfter([](CShowParam& p) { p.wrap = 1; }), reference);
    EXPECT_NE(checksumAfter([](CShowParam& p) { p.skin = 3; }), reference);
    EXPECT_NE(checksumAfter([](CShowParam& p) { p.width = 621; }), reference);
    EXPECT_NE(checksumAfter([](CShowParam& p) { p.imageInfo = "pics/list2.txt"; }), reference);
}

TEST(ShowParam, ChecksumMatchesTheFormatDefinition) {
    // IMAGEINFO upper-cased, CPR upper-cased, then 17 integers as two bytes each.
    CShowParam p;
    p.imageInfo = "a.jpg";
    p.cpr = "x";
    // The two texts follow each other with no separator or length between them.
    std::string fed = "A.JPGX";
    // The sequence is part of the format and is not the record order: autoExit comes after the
    // colours here, but directly after TIMER in the file. Swapping two entries with different
    // values changes the bytes fed to the CRC.
    for (int v : {p.wrap, p.timer, p.fullScreen, p.sizeRatio, p.width, p.height, p.showButtons,
                  p.showError, p.imageInfoType, p.bgColorR, p.bgColorG, p.bgColorB, p.autoExit,
                  p.buttonPos, p.contextMenu, p.opt1, p.skin}) {
        // The low byte goes first, so the default timer 5 becomes 05 00. Bits above the sixteenth
        // drop out, which means 65541 would contribute the same two bytes.
        fed.push_back(static_cast<char>(v & 0xFF));
        fed.push_back(static_cast<char>((v >> 8) & 0xFF));
    }
    p.ComputeChecksum();
    EXPECT_EQ(p.computedChecksum, show::CRC16::Of(fed));
}

TEST(ShowParam, PasswordEncoding) {
    EXPECT_EQ(CShowParam::DecodePassword("1234567"), "") << "length not a multiple of 4";
    EXPECT_EQ(CShowParam::DecodePassword(""), "");
    // The samples go beyond plain letters: non-ASCII text and raw bytes such as FF and 01 must
    // survive as well, because the encoding works on bytes and not on characters.
    const std::vector<std::string> passwords = {"a", "secret", "Über€",
                                                std::string("\xFF\x01 x", 4)};
    for (const std::string& pw : passwords) {
        const std::string encoded = CShowParam::EncodePassword(pw);
        // One byte turns into two half bytes of two decimal digits each, so "secret" takes 24
        // digits. This is also why decoding rejects lengths that are not a multiple of 4.
        ASSERT_EQ(encoded.size(), pw.size() * 4);
        for (std::size_t i = 0; i < encoded.size(); i += 2) {
            // A pair that does not start with a number makes stoi throw, which fails the test too.
            const int pair = std::stoi(encoded.substr(i, 2));
            EXPECT_LE(pair, 15) << "each half byte is written as 00..15";
        }
        EXPECT_EQ(CShowParam::DecodePassword(encoded), pw);
    }
    // The two groups of four digits stand for the same letter and must still differ.
    EXPECT_NE(CShowParam::EncodePassword("aa").substr(0, 4),
              CShowParam::EncodePassword("aa").substr(4, 4))
        << "the position enters the encoding";
}

TEST(ShowParam, MaskedRecordsAreRead) {
    auto mask = [](std::string record) {
        // XOR with one constant is its own inverse. The mask covers the record text alone;
        // Prefixed runs on the result, so the length byte stays readable.
        for (char& c : record)
            c = static_cast<char>(c ^ 0xA5);
        return record;
    };
    std::string bytes = showtest::Header("016002");
    for (const char* r : {"CRC=77", "IMAGEINFO=x.jpg", "WRAP=0", "TIMER=9"})
        bytes += Prefixed(mask(r));
    const CShowParam p = ReadBytes(bytes);
    EXPECT_EQ(p.storedChecksum, 77);
    EXPECT_EQ(p.imageInfo, "/show/x.jpg");
    EXPECT_EQ(p.wrap, 0);
    EXPECT_EQ(p.timer, 9);
    EXPECT_FALSE(p.masked) << "flags are cleared after reading";
}

TEST(ShowParam, SixteenBitCharacterRecordIsAccepted) {
    std::string title = "TITLE=Äb";
    std::string wide;
    // The literal is split because b is a hex digit and would otherwise be absorbed into the \xC4
    // escape. The loop widens each byte to a 16-bit unit with the low byte first, so C4 becomes C4
    // 00.
    for (unsigned char c : std::string("TITLE=\xC4"
                                       "b")) {
        wide.push_back(static_cast<char>(c));
        wide.push_back('\0');
    }
    std::string bytes = showtest::Header("016002");
    std::vector<std::string> records = FullRecords("1");
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].rfind("TITLE=", 0) == 0) {
            // The marker FF FE FF announces 16-bit text, and the count after it is in characters,
            // not bytes: TITLE= plus two letters gives 16 bytes and a count of 8. A single count
            // byte is enough for such a short text.
            bytes += "\xFF\xFE\xFF";
            bytes.push_back(static_cast<char>(wide.size() / 2));
            bytes += wide;
        } else {
            bytes += Prefixed(records[i]);
        }
    }
    const CShowParam p = ReadBytes(bytes);
    EXPECT_EQ(p.title, "\xC4"
                       "b")
        << "kept as Windows-1252 bytes";
    EXPECT_EQ(p.bgsFile, "music.mp3") << "records after it still read";
}

TEST(ShowParam, OlderFormImportAfterQuestion) {
    TempDir dir;
    // The older form is sectioned plain text with no length prefixes. WIDTH, HEIGHT and SIZERATIO
    // lie outside their limits on purpose, while the green and blue components are left out.
    const std::string ini = "[IMAGEPLAYER]\r\nInternet=http://old.example\r\nFileversion=011203\r\n"
                            "[SETTINGS]\r\nimageinfo=C:\\Pics\r\nTIMER=3\r\nWIDTH=5000\r\n"
                            "HEIGHT=100\r\nSIZERATIO=20\r\nBGCOLOR_R=255\r\nTITLE=ignored\r\n";
    const std::string path = dir.Write("show.ini", ini);
    {
        ScriptedMessages messages;
        // The answer has to be queued before ReadFile, which asks the question during the call.
        messages.AnswerNext(true);
        CShowParam p;
        p.title = "kept";
        ASSERT_TRUE(p.ReadFile(path, messages));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].question);
        EXPECT_NE(messages.shown[0].text.find("previous version"), std::string::npos);
        EXPECT_TRUE(p.loaded);
        EXPECT_EQ(p.fileVersion, "011203");
        EXPECT_EQ(p.imageInfo, "C:\\Pics") << "left as read";
        EXPECT_EQ(p.timer, 3);
        // Import limits the sizes: 5000 drops to 2048, the height rises from 100 to 260 and the
        // ratio from 20 to 50.
        EXPECT_EQ(p.width, 2048);
        EXPECT_EQ(p.height, 260);
        EXPECT_EQ(p.sizeRatio, 50);
        EXPECT_EQ(p.wrap, 1) << "older-form default";
        // The absent green and blue count as 0, so the colour is red alone, in the lowest byte.
        EXPECT_EQ(p.bgColor, 255u);
        EXPECT_EQ(p.title, "kept") << "keys the older form lacks are left alone";
    }
    {
        ScriptedMessages messages;
        messages.AnswerNext(false);
        CShowParam p;
        // Declining is not a failure: the call still returns true, and callers must look at loaded
        // to learn whether settings were taken over.
        ASSERT_TRUE(p.ReadFile(path, messages));
        EXPECT_FALSE(p.loaded);
        EXPECT_EQ(p.timer, 5);
        EXPECT_EQ(p.skin, 1) << "declining leaves the defaults";
    }
}

TEST(ShowParam, CopyFromAndIsEqual) {
    CShowParam a = ReadBytes(ShowFile("016002", FullRecords("1")));
    a.emptyListPicture = true;
    CShowParam b;
    b.fileVersion = "000001";
    b.CopyFrom(a);
    EXPECT_EQ(b.fileVersion, "000001");
    EXPECT_EQ(b.opt2, "secret");
    EXPECT_TRUE(b.emptyListPicture);
    // The flag takes part in the comparison, so it is aligned first to let the other fields
    // decide. The versions still differ at this point, which shows that IsEqual does not look at
    // them.
    b.modified = a.modified;
    EXPECT_TRUE(b.IsEqual(a));
    b.cpr = "different";
    EXPECT_TRUE(b.IsEqual(a)) << "CPR is not compared";
    b.bgsFile = "other.wav";
    EXPECT_FALSE(b.IsEqual(a));
    // Undoing the previous change leaves the flag as the one compared difference for the last
    // check.
    b.bgsFile = a.bgsFile;
    b.modified = !a.modified;
    EXPECT_FALSE(b.IsEqual(a)) << "the modified flag is compared";
}

TEST(ShowParam, BadInputNeverFailsReading) {
    const std::string good = ShowFile("016002", FullRecords("1"));
    // Cutting at each length from 0 to the full size covers breaks inside the header, inside a
    // prefix and inside a record. Read has to report loaded even for empty input.
    for (std::size_t cut = 0; cut <= good.size(); ++cut) {
        const CShowParam p = ReadBytes(good.substr(0, cut));
        ASSERT_TRUE(p.loaded) << cut;
    }
    // The fixed seed produces the same 200 inputs on each run, so a failure can be repeated.
    // Lengths run from 0 to 599 bytes.
    std::mt19937 random(42);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(static_cast<std::size_t>(random() % 600), '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        ASSERT_TRUE(ReadBytes(bytes).loaded);
    }
    // A length prefix far beyond the end of the file.
    const CShowParam p = ReadBytes(showtest::Header("016002") + "\xFF\xFF\xFF\xFF\xFF\xFF\x7F");
    // In the prefix above, FF leads to a 16-bit length, FFFF there leads to a 32-bit one, and FF
    // FF FF 7F read low byte first is 2147483647. The reader must treat the record as missing
    // instead of trusting that length.
    EXPECT_EQ(p.storedChecksum, 0xFFFF);
    EXPECT_EQ(p.timer, 5);
}

TEST(ShowParam, ReadFileRefusesWhatIsNotAFile) {
    TempDir dir;
    ScriptedMessages messages;
    CShowParam p;
    // A folder and an absent path are both refused before anything is loaded, unlike Read, which
    // reports loaded for whatever bytes it gets.
    EXPECT_FALSE(p.ReadFile(dir.path(), messages));
    EXPECT_FALSE(p.ReadFile(dir / "missing.ini", messages));
    EXPECT_FALSE(p.loaded);
}

TEST(ShowParam, FailedWriteLeavesOldFileAndNoLeftovers) {
    TempDir dir;
    CShowParam p;
    p.fileVersion = "016002";
    ASSERT_TRUE(p.WriteFile(dir / "show.ini"));
    const std::string before = ReadWholeFile(dir / "show.ini");

    // A folder standing where the file should go cannot be replaced.
    dir.MakeFolder("blocked.ini/inside");
    std::string error;
    // The title now differs from what show.ini holds, so the final comparison would notice if a
    // failed write had reached the old file.
    p.title = "changed";
    EXPECT_FALSE(p.WriteFile(dir / "blocked.ini", &error));
    EXPECT_FALSE(error.empty());
    // The folder has content, and that content must survive the failed attempt to put a file in
    // its place.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "blocked.ini/inside"));
    // Here the parent folder is absent, a second way to fail; the writer must not succeed by some
    // other route.
    EXPECT_FALSE(p.WriteFile(dir / "no/such/folder/show.ini", &error));

    // The scan does not descend into subfolders, and the blocked folder adds 0 because it is not a
    // regular file. The expected 1 is therefore show.ini itself, and a leftover beside it would
    // raise the count.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
    EXPECT_EQ(ReadWholeFile(dir / "show.ini"), before);
}

} // namespace

TEST(ShowParam, PathRecordsLongerThanThePathLimitAreRefusedWithAWarning) {
    const std::string tooLong(kit::MaxPathBytes() + 1, 'n');
    const std::string longest(kit::MaxPathBytes(), 'n');
    struct Case {
        const char* key;
        std::string value;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"IMAGEINFO", tooLong, true},
        {"BGS_FILE", tooLong, true},
        {"BGS_FILE", longest, false},
        {"TITLE", tooLong, false}, // a title names no file
    };
    for (const Case& c : cases) {
        std::vector<std::string> records = FullRecords("1");
        for (std::string& record : records)
            if (record.rfind(std::string(c.key) + "=", 0) == 0)
                record = std::string(c.key) + "=" + c.value;
        CShowParam p;
        ScriptedMessages messages;
        p.Read(ShowFile("016002", records), "/show/show.ini", messages);
        const std::string key = c.key;
        const std::string& read = key == "IMAGEINFO"  ? p.imageInfo
                                  : key == "BGS_FILE" ? p.bgsFile
                                                      : p.title;
        if (c.refused) {
            EXPECT_EQ(read, key == "IMAGEINFO" ? "/show" : "") << key << ": the missing value";
            ASSERT_EQ(messages.shown.size(), 1u) << key;
            EXPECT_NE(messages.shown[0].text.find(key), std::string::npos);
        } else {
            EXPECT_EQ(read, c.value) << key;
            EXPECT_TRUE(messages.shown.empty()) << key;
        }
        // The records around a refused one are read as they stand.
        EXPECT_EQ(p.timer, 7) << key;
        EXPECT_EQ(p.opt2, "secret") << key;
    }
}

// The suite's own records after OPT2: by key, clamped, and kept with what a
// newer version wrote there.
TEST(ShowParamTrailing, WindowsFileWithoutThemReadsTheDefaults) {
    const CShowParam p = ReadBytes(ShowFile("016002", FullRecords("0")));
    EXPECT_EQ(p.transition, 0);
    EXPECT_EQ(p.transTime, 1000);
    EXPECT_EQ(p.motion, 0);
    EXPECT_TRUE(p.laterRecords.empty());
}

TEST(ShowParamTrailing, ReadByKeyInAnyOrderWithOutOfRangeValuesAsDefaults) {
    struct Case {
        std::vector<std::string> trailing;
        int transition, transTime, motion;
    };
    const std::vector<Case> cases = {
        {{"MOTION=2", "transtime=300", "TRANSITION=7"}, 7, 300, 2},
        {{"TRANSITION=13", "TRANSTIME=99", "MOTION=-1"}, 0, 1000, 0},
        {{"TRANSITION=12", "TRANSTIME=5001"}, 12, 1000, 0},
        {{"TRANSITION=", "TRANSTIME=5000junk"}, 0, 5000, 0},
    };
    for (const Case& c : cases) {
        auto records = FullRecords("0");
        records.insert(records.end(), c.trailing.begin(), c.trailing.end());
        const CShowParam p = ReadBytes(ShowFile("016002", records));
        SCOPED_TRACE(c.trailing.front());
        EXPECT_EQ(p.transition, c.transition);
        EXPECT_EQ(p.transTime, c.transTime);
        EXPECT_EQ(p.motion, c.motion);
        EXPECT_TRUE(p.laterRecords.empty());
        EXPECT_EQ(p.title, "Holiday") << "the format's records are untouched";
    }
}

TEST(ShowParamTrailing, UnknownRecordsSurviveASaveAndTheChecksumIgnoresOurs) {
    auto records = FullRecords("0");
    const CShowParam plain = ReadBytes(ShowFile("016002", records));
    records.push_back("FUTURE=abc");
    records.push_back("TRANSITION=8");
    records.push_back("LATER=x=y");
    CShowParam p = ReadBytes(ShowFile("016002", records));
    EXPECT_EQ(p.computedChecksum, plain.computedChecksum);
    EXPECT_EQ(p.laterRecords, (std::vector<std::string>{"FUTURE=abc", "LATER=x=y"}));
    p.transTime = 2500;
    p.motion = 1;

    const std::string bytes = p.Write("/show/show.ini");
    CShowParam q = ReadBytes(bytes);
    EXPECT_EQ(q.laterRecords, p.laterRecords);
    EXPECT_EQ(q.transition, 8);
    EXPECT_EQ(q.transTime, 2500);
    EXPECT_EQ(q.motion, 1);
    EXPECT_EQ(q.storedChecksum, q.computedChecksum);

    // The unknown ones come first, then ours; the format's part ends with OPT2 as before.
    show::ArchiveReader reader(bytes);
    std::string line, record;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(reader.ReadLine(line));
    std::vector<std::string> all;
    while (reader.ReadString(record))
        all.push_back(record);
    ASSERT_EQ(all.size(), CShowParam::RecordKeys().size() + 5);
    EXPECT_EQ(all[CShowParam::RecordKeys().size() - 1].rfind("OPT2=", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(all.end() - 5, all.end()),
              (std::vector<std::string>{"FUTURE=abc", "LATER=x=y", "TRANSITION=8", "TRANSTIME=2500",
                                        "MOTION=1"}));

    // The checksum of a record does not depend on the new settings.
    CShowParam r = q;
    r.transition = 0;
    r.transTime = 1000;
    r.motion = 0;
    EXPECT_EQ(ReadBytes(r.Write("/show/show.ini")).computedChecksum, q.computedChecksum);
}

TEST(ShowParamTrailing, DefaultsWriteNothingAfterOpt2AndCopyCarriesThem) {
    CShowParam p;
    p.fileVersion = "016002";
    const std::string before = p.Write("/s/show.ini");
    p.transition = 1;
    CShowParam copy;
    copy.CopyFrom(p);
    EXPECT_EQ(copy.transition, 1);
    EXPECT_FALSE(copy.IsEqual(CShowParam()));
    p.transition = 0;
    EXPECT_EQ(p.Write("/s/show.ini"), before);
    EXPECT_TRUE(p.SetRecordValue("TRANSTIME", "250", true));
    EXPECT_EQ(p.transTime, 250);
    EXPECT_FALSE(p.SetRecordValue("TRANSTIME", "99999", true)) << "strict refuses out of range";
    EXPECT_FALSE(p.SetRecordValue("MOTION", "x", true));
    EXPECT_EQ(p.RecordValue("TRANSTIME"), "250");
}
