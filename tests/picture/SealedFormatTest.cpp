// Format 2 of protected pictures: encrypted, authenticated copies beside the
// scrambled format 1. Password keys cost one Argon2id run each, so every test
// derives as few as it can.

#include "picture/core/CScrambler.h"

#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

namespace {

using picture::CScrambler;
using picture::ProtectedFormat;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

// Passed explicitly wherever a test wants format 2, because ScrambleFile without a format argument
// writes format 1.
constexpr auto kSealed = ProtectedFormat::Sealed;

// Byte i is 0x40 + 7 * i, cut to eight bits: 0x40, 0x47, 0x4E and so on. The same size gives the
// same bytes on every call, so tests can rebuild the expected content instead of keeping it. The
// data never starts with "XG", which ScrambleFile would refuse as already protected.
std::string PlainBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(0x40 + i * 7);
    return bytes;
}

// Copies by length, not up to a terminator: the test data holds zero bytes, the first at index 64
// (0x40 + 448 = 512, which is 0 in eight bits).
std::string DataOf(const CScrambler& reader) {
    return std::string(reinterpret_cast<const char*>(reader.data()), reader.dataLength());
}

// Reads the low byte first, so the bytes 02 00 give 2. The casts to uint8_t keep a byte of 0x80 or
// more from being sign-extended and spoiling the other half. The caller must make sure that both
// bytes lie inside the file.
std::uint16_t U16At(const std::string& file, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(file[at]) |
                                      static_cast<std::uint8_t>(file[at + 1]) << 8);
}

struct RoundTripCase {
    std::size_t size;
    // Empty means no password, which selects the .XGS ending, a clear password flag and a salt of
    // zeros.
    std::string password;
};

class SealedRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(SealedRoundTrip, HeaderEncryptedDataAndBack) {
    const auto& c = GetParam();
    TempDir dir;
    const std::string plain = PlainBytes(c.size);
    dir.Write("photo.jpeg", plain);
    CScrambler scrambler;
    ASSERT_TRUE(scrambler.ScrambleFile(dir / "photo.jpeg", c.password, kSealed));

    const bool withPassword = !c.password.empty();
    const std::string out = dir / (withPassword ? "photo.XGP" : "photo.XGS");
    EXPECT_EQ(scrambler.lastOutputPath(), out);
    const std::string file = ReadWholeFile(out);
    ASSERT_EQ(file.size(), 64 + c.size + 16) << "header, data, tag";
    EXPECT_EQ(file.substr(0, 8), std::string(withPassword ? "XGP" : "XGS") + '\0' + "JPEG");
    EXPECT_EQ(U16At(file, 8), 2) << "format";
    EXPECT_EQ(U16At(file, 10), withPassword ? 3 : 0) << "flags: password, taken whole";
    EXPECT_EQ(U16At(file, 12), 0) << "nothing about the password is stored";
    EXPECT_EQ(U16At(file, 14), 0);
    EXPECT_NE(file.substr(16, 24), std::string(24, '\0')) << "a nonce";
    EXPECT_EQ(file.substr(40, 16) == std::string(16, '\0'), !withPassword) << "salt";
    if (c.size >= 8) {
        EXPECT_EQ(file.find(plain.substr(0, 8)), std::string::npos) << "no plain bytes";
    }

    CScrambler reader;
    ASSERT_TRUE(reader.ReadProtected(out, c.password));
    EXPECT_EQ(reader.header().format, 2);
    EXPECT_EQ(DataOf(reader), plain);

    std::filesystem::remove(dir / "photo.jpeg");
    ASSERT_TRUE(reader.UnscrambleFile(out, c.password));
    EXPECT_EQ(ReadWholeFile(dir / "photo.JPEG"), plain);
    EXPECT_EQ(ReadWholeFile(out), file) << "the protected file stays";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SealedRoundTrip,
                         ::testing::Values(RoundTripCase{1, ""}, RoundTripCase{43, ""},
                                           RoundTripCase{44, ""}, RoundTripCase{70000, ""},
                                           RoundTripCase{300, "secret"}));

TEST(SealedFormat, FormatOneStaysTheDefault) {
    TempDir dir;
    dir.Write("a.jpg", PlainBytes(100));
    CScrambler scrambler;
    ASSERT_TRUE(scrambler.ScrambleFile(dir / "a.jpg", ""));
    ASSERT_TRUE(scrambler.ScrambleFile(dir / "a.jpg", "", ProtectedFormat::Scrambled));
    // The second call finds a.XGS taken and writes a1.XGS, so both files can be compared. Format 1
    // has no tag: 64 + 100 = 164 bytes. Its header is zero from byte 14 up to the data at 64.
    for (const char* name : {"a.XGS", "a1.XGS"}) {
        const std::string file = ReadWholeFile(dir / name);
        EXPECT_EQ(file.size(), 164u) << name;
        EXPECT_EQ(U16At(file, 8), 1) << name;
        EXPECT_EQ(file.substr(14, 50), std::string(50, '\0')) << name;
    }
}

// Any one changed bit, in the header or the data, makes the file unreadable,
// and nothing of it is handed out.
TEST(SealedFormat, EveryFlippedBitIsDetected) {
    TempDir dir;
    dir.Write("a.gif", PlainBytes(100));
    ASSERT_TRUE(CScrambler().ScrambleFile(dir / "a.gif", "", kSealed));
    const std::string good = ReadWholeFile(dir / "a.XGS");
    CScrambler reader;
    ASSERT_TRUE(reader.ReadProtected(dir / "a.XGS", ""));
    for (std::size_t byte = 0; byte < good.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string bad = good;
            bad[byte] = static_cast<char>(bad[byte] ^ (1 << bit));
            dir.Write("bad.XGS", bad);
            ASSERT_FALSE(reader.ReadProtected(dir / "bad.XGS", ""))
                << "byte " << byte << " bit " << bit;
            // The password flag turned on asks for a password first.
            const bool asksPassword = byte == 10 && bit == 0;
            ASSERT_EQ(reader.status(),
                      asksPassword ? picture::kStatusBadPassword : picture::kStatusDamagedFile)
                << "byte " << byte;
            ASSERT_EQ(reader.dataLength(), 0u) << "byte " << byte;
        }
    }
}

TEST(SealedFormat, TruncatedOrExtendedFilesAreDamaged) {
    TempDir dir;
    dir.Write("a.bmp", PlainBytes(100));
    ASSERT_TRUE(CScrambler().ScrambleFile(dir / "a.bmp", "", kSealed));
    const std::string good = ReadWholeFile(dir / "a.XGS");
    const std::string cases[] = {good.substr(0, 40),  good.substr(0, 64),
                                 good.substr(0, 79),  good.substr(0, 80),
                                 good.substr(0, 163), good.substr(0, good.size() - 1),
                                 good + '\0'};
    CScrambler reader;
    for (const std::string& bad : cases) {
        dir.Write("bad.XGS", bad);
        EXPECT_FALSE(reader.ReadProtected(dir / "bad.XGS", "")) << bad.size();
        EXPECT_EQ(reader.status(), picture::kStatusDamagedFile) << bad.size();
        EXPECT_EQ(reader.dataLength(), 0u);
    }
    EXPECT_FALSE(reader.UnscrambleFile(dir / "bad.XGS", ""));
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.BMP")) << "no file from a damaged copy";
}

// One password file: wrong and missing passwords say so; a change to the
// header or data says the file is damaged. Changing the salt or the key
// check changes the key the password gives, which reads as a wrong password.
TEST(SealedFormat, PasswordStatuses) {
    TempDir dir;
    const std::string plain = PlainBytes(200);
    dir.Write("p.jpg", plain);
    ASSERT_TRUE(CScrambler().ScrambleFile(dir / "p.jpg", "Secret", kSealed));
    const std::string good = ReadWholeFile(dir / "p.XGP");

    CScrambler reader;
    ASSERT_TRUE(reader.ReadProtected(dir / "p.XGP", "Secret"));
    EXPECT_EQ(DataOf(reader), plain);
    EXPECT_FALSE(reader.ReadProtected(dir / "p.XGP", "secret"));
    EXPECT_EQ(reader.status(), picture::kStatusBadPassword);
    EXPECT_EQ(reader.dataLength(), 0u);
    EXPECT_FALSE(reader.ReadProtected(dir / "p.XGP", ""));
    EXPECT_EQ(reader.status(), picture::kStatusBadPassword);
    EXPECT_FALSE(reader.UnscrambleFile(dir / "p.XGP", "wrong"));
    EXPECT_EQ(reader.status(), picture::kStatusBadPassword);
    EXPECT_FALSE(std::filesystem::exists(dir / "p.JPG")) << "nothing written";

    struct Flip {
        std::size_t at;
        int status;
    };
    const Flip flips[] = {
        {0, 8},   // magic
        {5, 8},   // stored extension
        {8, 6},   // format 3: read as format 1 reads it, password check first
        {10, 8},  // password flag: the key is then made without the password
        {12, 8},  // password check field
        {14, 8},  // zero bytes
        {20, 8},  // nonce
        {45, 6},  // salt
        {60, 6},  // key check
        {64, 8},  // first data byte
        {164, 8}, // last data byte
        {270, 8}, // tag
    };
    for (const Flip& flip : flips) {
        std::string bad = good;
        bad[flip.at] = static_cast<char>(bad[flip.at] ^ 0x01);
        dir.Write("bad.XGP", bad);
        EXPECT_FALSE(reader.ReadProtected(dir / "bad.XGP", "Secret")) << flip.at;
        EXPECT_EQ(reader.status(), flip.status) << flip.at;
        EXPECT_EQ(reader.dataLength(), 0u) << flip.at;
    }
}

// A site with a scramble key of its own reads only its own files.
TEST(SealedFormat, AnotherScrambleKeyCannotRead) {
    TempDir dir;
    dir.Write("a.jpg", PlainBytes(90));
    ASSERT_TRUE(CScrambler().ScrambleFile(dir / "a.jpg", "", kSealed));
    CScrambler other("a different stored text of forty-nine characters!");
    EXPECT_FALSE(other.ReadProtected(dir / "a.XGS", ""));
    EXPECT_EQ(other.status(), picture::kStatusDamagedFile);
    CScrambler same;
    EXPECT_TRUE(same.ReadProtected(dir / "a.XGS", "a password is ignored here"));
}

// A folder run shares one salt, so a show derives its key once, and gives
// every file its own nonce. Unscrambling takes both formats side by side.
TEST(SealedFormat, FolderRunSharesTheSaltAndUnscramblesWithFormatOne) {
    TempDir dir;
    dir.Write("a.jpg", PlainBytes(60));
    dir.Write("b.gif", PlainBytes(70));
    dir.Write("c.bmp", PlainBytes(80));
    dir.Write("d.wmf", PlainBytes(80));
    CScrambler scrambler;
    scrambler.ScrambleFolder(dir.path(), "pw", kSealed);
    // Four files are in the folder, but the .wmf is not taken.
    EXPECT_EQ(scrambler.fileCount(), 3);
    const std::string a = ReadWholeFile(dir / "a.XGP");
    const std::string b = ReadWholeFile(dir / "b.XGP");
    const std::string c = ReadWholeFile(dir / "c.XGP");
    EXPECT_EQ(U16At(a, 8), 2);
    // Bytes 40 to 55 are the salt, 16 to 39 the nonce. One password with one salt gives one key,
    // so only the nonce keeps the encryption of the files apart.
    EXPECT_EQ(a.substr(40, 16), b.substr(40, 16));
    EXPECT_EQ(a.substr(40, 16), c.substr(40, 16));
    EXPECT_NE(a.substr(16, 24), b.substr(16, 24));
    EXPECT_NE(b.substr(16, 24), c.substr(16, 24));

    // Written after the folder run so that it is not sealed with the others. Without a format
    // argument it becomes e.XGP in format 1, under the same password.
    dir.Write("e.jpg", PlainBytes(90));
    ASSERT_TRUE(scrambler.ScrambleFile(dir / "e.jpg", "pw"));
    for (const char* name : {"a.jpg", "b.gif", "c.bmp", "e.jpg"})
        std::filesystem::remove(dir / name);
    testing_support::ScriptedMessages messages;
    CScrambler reader;
    reader.UnscrambleFolder(dir.path(), "pw", &messages);
    EXPECT_TRUE(messages.shown.empty());
    // Three files of format 2 and one of format 1.
    EXPECT_EQ(reader.fileCount(), 4);
    EXPECT_EQ(ReadWholeFile(dir / "b.GIF"), PlainBytes(70));
    EXPECT_EQ(ReadWholeFile(dir / "e.JPG"), PlainBytes(90));
}

TEST(SealedFormat, AlreadyProtectedFilesAreNotSealedAgain) {
    TempDir dir;
    // The two letters "XG" at the start are enough for the refusal, although the name ends in
    // .jpg: the content decides, not the name.
    dir.Write("a.jpg", "XG" + PlainBytes(60));
    CScrambler scrambler;
    EXPECT_FALSE(scrambler.ScrambleFile(dir / "a.jpg", "", kSealed));
    EXPECT_EQ(scrambler.scrambleFailure(), picture::ScrambleFailure::AlreadyProtected);
    EXPECT_FALSE(std::filesystem::exists(dir / "a.XGS"));
}

// Format 2 takes the whole password: its first 16 characters, or a longer
// password that begins with it, do not open the file. Each case costs an
// Argon2id run per password tried.
TEST(SealedFormat, LongPasswordsCountWhole) {
    for (const std::size_t length : {17u, 32u, 100u}) {
        std::string password;
        for (std::size_t i = 0; i < length; ++i)
            password.push_back(static_cast<char>('a' + i % 26));
        TempDir dir;
        const std::string plain = PlainBytes(120);
        dir.Write("p.gif", plain);
        ASSERT_TRUE(CScrambler().ScrambleFile(dir / "p.gif", password, kSealed)) << length;
        CScrambler reader;
        ASSERT_TRUE(reader.ReadProtected(dir / "p.XGP", password)) << length;
        EXPECT_EQ(DataOf(reader), plain) << length;
        for (const std::string& wrong : {password.substr(0, 16), password + "x"}) {
            EXPECT_FALSE(reader.ReadProtected(dir / "p.XGP", wrong)) << length << " " << wrong;
            EXPECT_EQ(reader.status(), picture::kStatusBadPassword) << length << " " << wrong;
            EXPECT_EQ(reader.dataLength(), 0u);
        }
    }
}

// Before format 2 took passwords whole, its writer sealed with the first 16
// characters and set no flag for it: such files still open with the whole
// password the user typed, and with those 16 characters, never with another.
TEST(SealedFormat, FilesSealedWithTheCutPasswordStillOpen) {
    const std::string typed = "SixteenCharsPass-and-more";
    picture::ProtectedPictureHeader header;
    std::copy_n("XGP", 3, header.magic.begin());
    std::copy_n("JPG", 3, header.sourceExtension.begin());
    header.format = picture::kFormatSealed;
    header.flags = picture::ProtectedPictureHeader::kFlagPassword;
    std::array<std::uint8_t, CScrambler::kKeyLength> baseKey{};
    for (std::size_t i = 0; i < baseKey.size(); ++i)
        baseKey[i] = static_cast<std::uint8_t>(picture::kDefaultScrambleText[i] + i);
    const std::string plain = PlainBytes(150);
    const auto sealed = picture::SealPicture(
        header, {reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()}, baseKey,
        typed.substr(0, 16), picture::NewSealSalt());
    ASSERT_FALSE(sealed.empty());
    TempDir dir;
    dir.Write("old.XGP", std::string(sealed.begin(), sealed.end()));

    CScrambler reader;
    for (const std::string& opens : {typed, typed.substr(0, 16)}) {
        ASSERT_TRUE(reader.ReadProtected(dir / "old.XGP", opens)) << opens;
        EXPECT_EQ(DataOf(reader), plain) << opens;
    }
    EXPECT_FALSE(reader.ReadProtected(dir / "old.XGP", "SixteenCharsPasz-and-more"));
    EXPECT_EQ(reader.status(), picture::kStatusBadPassword);
}

// Format 1 is the Windows format: 16 characters count, as its players read.
TEST(SealedFormat, FormatOneKeepsSixteenCharacters) {
    TempDir dir;
    dir.Write("p.jpg", PlainBytes(100));
    ASSERT_TRUE(CScrambler().ScrambleFile(dir / "p.jpg", "SixteenCharsPass-and-more",
                                          ProtectedFormat::Scrambled));
    CScrambler reader;
    EXPECT_TRUE(reader.ReadProtected(dir / "p.XGP", "SixteenCharsPass"));
    EXPECT_TRUE(reader.ReadProtected(dir / "p.XGP", "SixteenCharsPass-anything"));
    EXPECT_FALSE(reader.ReadProtected(dir / "p.XGP", "SixteenCharsPas"));
}

} // namespace
