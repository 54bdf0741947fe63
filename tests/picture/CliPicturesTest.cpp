// montarra-cli's picture commands, run as a script would run them.

#include "picture/CPicture.h"
#include "picture/core/CScrambler.h"
#include "tests/picture/HandMadePictures.h"
#include "tests/picture/MetafileFixtures.h"
#include "tests/picture/PictureTestSupport.h"
#include "tests/support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using picture_test::Fixture;
using picture_test::ReadBytes;
using testing_support::TempDir;

// Starts montarra-cli as a separate process and checks what a script would see: exit code,
// standard output, standard error and the files left behind. Cli gives each test a temporary
// folder with a configuration folder inside, and RunCli feeds the password through standard input
// and gathers the outcome in a CliRun. Within a test the runs build on each other, since a file
// written by one command is read by the next, so their order matters. The tests expect exit code 0
// for success, 1 for a refused file or password and 2 for wrong usage.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// GoogleTest builds a new fixture object for each test, so files and settings do not carry over
// from one test to another.
class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        // A profile folder of its own, so the key setting is under the test's control.
        env_ = QProcessEnvironment::systemEnvironment();
        // SharedKeySettingIsUsed puts its Glimm.ini below this folder; the other tests leave it
        // empty and so run without a key setting.
        env_.insert("XDG_CONFIG_HOME", QString::fromStdString(dir_.MakeFolder("config")));
        // Qt's offscreen platform needs no display, so the tests also run on a machine without a
        // screen.
        env_.insert("QT_QPA_PLATFORM", "offscreen");
    }

    CliRun RunCli(const QStringList& args, const std::string& input = {}) {
        QProcess process;
        process.setProcessEnvironment(env_);
        process.start(QStringLiteral(GLIMM_BIN_DIR "/montarra-cli"), args);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this
        // method has to return a CliRun.
        EXPECT_TRUE(process.waitForStarted());
        process.write(input.data(), static_cast<qint64>(input.size()));
        // Closing the channel gives the program an end of file once the input is written. Without
        // it, a command that reads to the end would wait until the timeout.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        CliRun run;
        run.exitCode = process.exitCode();
        // The two channels stay apart, so a test can compare the output exactly and search the
        // messages separately.
        run.out = process.readAllStandardOutput().toStdString();
        run.err = process.readAllStandardError().toStdString();
        return run;
    }

    QString Path(const std::string& relative) const {
        return QString::fromStdString(dir_ / relative);
    }

    TempDir dir_;
    QProcessEnvironment env_;
};

TEST_F(Cli, ScrambleAndUnscrambleOneFile) {
    dir_.Write("photo.jpg", ReadBytes(Fixture("sample.jpg")));
    CliRun run = RunCli({"scramble", "--password-stdin", Path("photo.jpg")}, "secret\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The extension tells whether a password was given: "secret" leads to .XGP, while the empty
    // line used in other tests leads to .XGS.
    EXPECT_EQ(run.out, dir_ / "photo.XGP" + "\n");
    // photo.XGP exists by now, so the second run must number its file instead of overwriting the
    // first.
    run = RunCli({"scramble", "--password-stdin", Path("photo.jpg")}, "secret\n");
    EXPECT_EQ(run.out, dir_ / "photo1.XGP" + "\n");

    run = RunCli({"picture", "--password-stdin", Path("photo.XGP")}, "secret\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "width=40\nheight=30\n");

    run = RunCli({"unscramble", "--password-stdin", Path("photo.XGP")}, "wrong\r\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("ERROR:\n\nThe password is invalid."), std::string::npos) << run.err;
    run = RunCli({"picture", "--password-stdin", Path("photo.XGP")}, "wrong\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The password is invalid."), std::string::npos) << run.err;

    // With the original out of the way, photo.JPG can only come from the unscrambling, even on a
    // file system that ignores case.
    std::filesystem::rename(dir_ / "photo.jpg", dir_ / "original.jpg");
    run = RunCli({"unscramble", "--password-stdin", Path("photo.XGP")}, "secret\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, dir_ / "photo.JPG" + "\n");
    EXPECT_EQ(ReadBytes(dir_ / "photo.JPG"), ReadBytes(Fixture("sample.jpg")));
}

// Format 2 from the command line: chosen with --format, read back by every
// command without being told.
TEST_F(Cli, SealedFormatOnRequest) {
    dir_.Write("photo.jpg", ReadBytes(Fixture("sample.jpg")));
    CliRun run =
        RunCli({"scramble", "--password-stdin", "--format", "2", Path("photo.jpg")}, "secret\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, dir_ / "photo.XGP" + "\n");
    const std::string sealed = ReadBytes(dir_ / "photo.XGP");
    // Format 2 adds exactly 80 bytes to the picture, whatever the password.
    EXPECT_EQ(sealed.size(), ReadBytes(Fixture("sample.jpg")).size() + 80);
    // The byte at offset 8 holds the format number, 2 here and 1 in the older layout checked
    // below.
    EXPECT_EQ(sealed[8], 2);

    // Covers the spelling with an equals sign and another order of options. The empty password
    // makes this photo.XGS, beside the photo.XGP from before.
    run = RunCli({"scramble", "--format=2", "--password-stdin", Path("photo.jpg")}, "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(dir_ / "photo.XGS")[8], 2);
    // photo.XGS is taken by the run above, so this one lands in photo1.XGS.
    run = RunCli({"scramble", "--format", "1", "--password-stdin", Path("photo.jpg")}, "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(dir_ / "photo1.XGS")[8], 1);

    // Neither a password nor a format is given: an .XGS file opens without the first, and the
    // second is read from the file.
    run = RunCli({"picture", Path("photo.XGS")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "width=40\nheight=30\n");
    run = RunCli({"picture", "--password-stdin", Path("photo.XGP")}, "wrong\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The password is invalid."), std::string::npos) << run.err;

    std::filesystem::remove(dir_ / "photo.jpg");
    run = RunCli({"unscramble", "--password-stdin", Path("photo.XGP")}, "secret\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(dir_ / "photo.JPG"), ReadBytes(Fixture("sample.jpg")));

    // A damaged copy gives no picture and no file.
    std::string damaged = ReadBytes(dir_ / "photo.XGS");
    // Flips a single bit and keeps the length, so only a check of the content can notice. The cast
    // is needed because the XOR yields an int.
    damaged[200] = static_cast<char>(damaged[200] ^ 0x10);
    dir_.Write("damaged.XGS", damaged);
    run = RunCli({"unscramble", Path("damaged.XGS")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "damaged.JPG"));
    run = RunCli({"picture", Path("damaged.XGS")});
    EXPECT_EQ(run.exitCode, 1);
    // Standard output must stay empty on failure, or a script could take a partial answer for a
    // size.
    EXPECT_EQ(run.out, "");

    // An unknown format number and a missing value both count as wrong usage. photo.JPG exists
    // from the unscrambling above, so the file itself gives no reason to fail.
    for (const QStringList& args : {QStringList{"scramble", "--format", "3", Path("photo.JPG")},
                                    QStringList{"scramble", Path("photo.JPG"), "--format"}}) {
        run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_NE(run.err.find("usage: montarra-cli scramble"), std::string::npos) << run.err;
    }
}

// The caption stored in a picture comes as one more line, protected or not.
TEST_F(Cli, PictureCaptions) {
    dir_.Write("sealed.jpg", ReadBytes(Fixture("captions/comment.jpg")));
    // The empty password turns this into sealed.XGS, which the table below can then open without
    // --password-stdin.
    ASSERT_EQ(RunCli({"scramble", "--format", "2", "--password-stdin", Path("sealed.jpg")}, "\n")
                  .exitCode,
              0);
    // An empty captionLine means that the output ends after the height, with no caption line at
    // all.
    struct Case {
        std::string path;
        std::string captionLine;
    };
    const Case cases[] = {
        {Fixture("captions/xmp.jpg"), "caption=Abendlicht am Fluss – XMP\n"},
        {Fixture("captions/iptc.jpg"), "caption=Harbour in the morning<BR>IPTC\n"},
        {Fixture("captions/exif.jpg"), "caption=Old town bridge (EXIF)\n"},
        {dir_ / "sealed.XGS", "caption=Berghütte im Schnee\n"},
        {Fixture("captions/none.jpg"), ""},
        {Fixture("captions/broken.jpg"), ""},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli({"picture", QString::fromStdString(c.path)});
        // Holds for broken.jpg as well: a caption that cannot be read costs the caption, not the
        // picture.
        EXPECT_EQ(run.exitCode, 0) << c.path << ": " << run.err;
        EXPECT_EQ(run.out, "width=40\nheight=30\n" + c.captionLine) << c.path;
    }
}

// The size of a metafile is in its header: asking for it costs no drawing at
// that size, however large the frame (a poster-sized EMF took 780 MB).
TEST_F(Cli, MetafileSizeComesFromTheHeader) {
    // Drawn at its own 12047 x 15591 pixels with 4 bytes each, this picture would take about 750
    // million bytes, well over the limit checked below, so a full drawing cannot go unnoticed.
    metafile_fixtures::Emf emf;
    emf.SolidBrush(1, 0x0000FF).Select(1).Rectangle(100, 100, 12000, 15000);
    dir_.Write("poster.emf", emf.Bytes(12047, 15591));
    QProcess process;
    process.setProcessEnvironment(env_);
    // GNU time runs the command, passes on its exit code and adds a line to standard error with
    // the peak memory in kilobytes and the elapsed seconds.
    process.start("/usr/bin/time", {"-f", "rss-kb=%M seconds=%e", GLIMM_BIN_DIR "/montarra-cli",
                                    "picture", Path("poster.emf")});
    ASSERT_TRUE(process.waitForStarted()) << "/usr/bin/time (Debian package time) is missing";
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), "width=12047\nheight=15591\n");
    const std::string err = process.readAllStandardError().toStdString();
    long rssKb = 0;
    double seconds = 0;
    // The search runs from the end, because time writes its line after anything the command itself
    // reported. Two converted values mean that both numbers were found.
    ASSERT_EQ(
        std::sscanf(err.c_str() + err.rfind("rss-kb="), "rss-kb=%ld seconds=%lf", &rssKb, &seconds),
        2)
        << err;
    // The peak is in kilobytes, so 200 * 1024 stands for 200 MiB.
    EXPECT_LT(rssKb, 200 * 1024) << "the picture was drawn at its own size";
    EXPECT_LT(seconds, 3.0);

    // A file the converter cannot draw says so instead of answering a size.
    metafile_fixtures::Emf plusOnly;
    // The frame of 300 x 200 is stated as usual, so this shows that a size in the header is not
    // enough for an answer.
    plusOnly.EmfPlusHeader(false);
    dir_.Write("plus.emf", plusOnly.Bytes(300, 200));
    const CliRun run = RunCli({"picture", Path("plus.emf")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("EMF+ records only"), std::string::npos) << run.err;
}

TEST_F(Cli, FailuresAndUsage) {
    dir_.Write("drawing.wmf", ReadBytes(Fixture("drawing.wmf")));
    dir_.Write("empty.XGS", "");
    // The name says JPEG but the bytes do not, so the command must go by the content.
    dir_.Write("noise.jpg", std::string(300, 'x'));
    struct Case {
        QStringList args;
        int exitCode;
        std::string errPart;
    };
    // Rows with exit code 1 name a file that is refused; rows with 2 have the wrong number of
    // arguments. The files a and b do not exist, and the usage text must still come instead of a
    // complaint about them.
    const std::vector<Case> cases = {
        {{"scramble", Path("drawing.wmf")}, 1, "not a BMP, DIB, GIF or JPEG file"},
        {{"scramble", Path("missing.jpg")}, 1, "cannot open"},
        {{"unscramble", Path("empty.XGS")}, 1, "ERROR:\n\nThe file cannot be opened:\n"},
        {{"unscramble", Path("drawing.wmf")}, 1, "not a protected picture"},
        {{"picture", Path("noise.jpg")}, 1, "not a picture in a format the suite shows"},
        {{"picture", Path("missing.jpg")}, 1, "No such file or directory"},
        {{"scramble"}, 2, "usage: montarra-cli scramble"},
        {{"unscramble", Path("a"), Path("b")}, 2, "usage: montarra-cli unscramble"},
        {{"picture"}, 2, "usage: montarra-cli picture"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_NE(run.err.find(c.errPart), std::string::npos)
            << c.args.join(' ').toStdString() << ": " << run.err;
    }
    // The password has 17 characters, one too many. The WMF would be refused too, so finding the
    // length message shows that the password is checked before the file.
    CliRun run =
        RunCli({"scramble", "--password-stdin", Path("drawing.wmf")}, "abcdefghijklmnopq\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("longer than 16"), std::string::npos);
}

// --password-stdin hands format 2 the whole password, and a damaged format 2
// file says so instead of blaming memory.
TEST_F(Cli, FormatTwoTakesTheWholePasswordAndTellsDamage) {
    const std::string password = "a passphrase of 32 characters!!!";
    dir_.Write("photo.jpg", ReadBytes(Fixture("sample.jpg")));
    CliRun run = RunCli({"scramble", "--password-stdin", "--format", "2", Path("photo.jpg")},
                        password + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = RunCli({"picture", "--password-stdin", Path("photo.XGP")}, password + "\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "width=40\nheight=30\n");
    // The first 16 characters alone must fail. If the rest had been dropped when scrambling, this
    // shorter password would open the picture.
    run = RunCli({"picture", "--password-stdin", Path("photo.XGP")}, password.substr(0, 16) + "\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("The password is invalid."), std::string::npos) << run.err;

    std::string damaged = ReadBytes(dir_ / "photo.XGP");
    // Changes one bit in the middle. The password given below is right, so the refusal can only
    // come from the damage.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x10);
    dir_.Write("damaged.XGP", damaged);
    run = RunCli({"unscramble", "--password-stdin", Path("damaged.XGP")}, password + "\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("ERROR:\n\nThe protected picture is damaged:\n" + dir_ / "damaged.XGP"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("memory"), std::string::npos) << run.err;
}

// What a refused picture reports: the file and what is wrong with it.
TEST_F(Cli, RefusalsSayWhy) {
    using namespace picture_test;
    const std::vector<std::uint8_t> jpeg = JpegBytes(Quarters(40, 30));
    dir_.Write("empty.jpg", "");
    dir_.Write("words.jpg", "These are words, not a picture.\n");
    // The first half keeps the start of the JPEG, so the file is still recognised and reported as
    // cut off, not as an unknown format.
    dir_.Write("cut.jpg", AsString(jpeg).substr(0, jpeg.size() / 2));
    // Only the stated size changes; the file stays small. It claims 4,225,000,000 pixels.
    dir_.Write("huge.jpg", AsString(JpegClaiming(jpeg, 65000, 65000)));
    const std::string dib = AsString(HeaderlessDib(Quarters(6, 4), 24, false));
    // Each row takes 6 x 3 = 18 bytes, padded to 20, so the file has 40 + 4 x 20 = 120 bytes.
    // Taking 10 away leaves the last stored row half there.
    dir_.Write("cut.dib", dib.substr(0, dib.size() - 10));
    dir_.Write("locked.jpg", AsString(jpeg));
    // The scrambled copy is locked.XGP. locked.jpg stays in place and is used again at the end as
    // a picture that opens.
    ASSERT_EQ(RunCli({"scramble", "--password-stdin", Path("locked.jpg")}, "secret\n").exitCode, 0);
    struct Case {
        const char* file;
        std::string password;
        std::string message;
    };
    const Case cases[] = {
        {"empty.jpg", {}, "empty.jpg: the file is empty"},
        {"words.jpg", {}, "words.jpg: not a picture in a format the suite shows"},
        {"cut.jpg", {}, "cut.jpg: the picture is damaged or cut off"},
        {"huge.jpg", {}, "huge.jpg: the picture is too large"},
        {"cut.dib", {}, "cut.dib: the picture is damaged or cut off"},
        {"missing.jpg", {}, "missing.jpg: No such file or directory"},
        {"locked.XGP", "wrong\n", "The password is invalid."},
    };
    for (const Case& c : cases) {
        QStringList args = {"picture"};
        // Only the locked picture has a password, so the other rows run without the option.
        if (!c.password.empty())
            args << "--password-stdin";
        args << Path(c.file);
        const CliRun run = RunCli(args, c.password);
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.file << ": " << run.err;
        // The general message must not stand in for, or beside, the precise one.
        EXPECT_EQ(run.err.find("cannot decode the picture"), std::string::npos) << c.file;
    }
    // The same bytes whole are a picture; so is a DIB without its file header.
    dir_.Write("whole.dib", dib);
    for (const char* file : {"locked.jpg", "whole.dib"}) {
        const CliRun run = RunCli({"picture", Path(file)});
        EXPECT_EQ(run.exitCode, 0) << file << ": " << run.err;
    }
}

TEST_F(Cli, FolderRunsCount) {
    dir_.Write("pics/a.jpg", ReadBytes(Fixture("sample.jpg")));
    dir_.Write("pics/b.gif", ReadBytes(Fixture("sample.gif")));
    dir_.Write("pics/c.wmf", ReadBytes(Fixture("drawing.wmf")));
    CliRun run = RunCli({"scramble", "--password-stdin", Path("pics")}, "\n");
    EXPECT_EQ(run.exitCode, 0);
    // The folder holds three files, but the WMF is neither counted nor treated as a failure: the
    // exit code stays 0.
    EXPECT_EQ(run.out, "2 files scrambled\n");
    // Both originals go, so the files compared afterwards must come from the unscrambling.
    std::filesystem::remove(dir_ / "pics/a.jpg");
    std::filesystem::remove(dir_ / "pics/b.gif");
    run = RunCli({"unscramble", "--password-stdin", Path("pics")}, "\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "2 files descrambled\n");
    EXPECT_EQ(ReadBytes(dir_ / "pics/b.GIF"), ReadBytes(Fixture("sample.gif")));
}

TEST_F(Cli, SharedKeySettingIsUsed) {
    // The comma is part of the test: a reader that took it as a list separator in the INI file
    // would lose part of the key, and the whole key below would not open the picture.
    const std::string key = "A key text of this site, forty-nine characters ok";
    // The folder has to exist first, because std::ofstream creates the file but no folders.
    std::filesystem::create_directories(dir_ / "config/Aldmark");
    // Written by hand without quotes, as a site administrator might.
    std::ofstream(dir_ / "config/Aldmark/Glimm.ini") << "[SETTINGS]\nSCRAMBLE_KEY=" << key << "\n";
    // The INI file is complete by now: the temporary stream above closed at the end of its
    // statement.
    dir_.Write("photo.jpg", ReadBytes(Fixture("sample.jpg")));
    const CliRun run = RunCli({"scramble", "--password-stdin", Path("photo.jpg")}, "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Loads the command's result in this process with the same key. The second object, with the
    // default text, must fail, which proves that the setting was used and not passed over.
    picture::CPicture withSiteKey;
    withSiteKey.SetScrambleText(key);
    EXPECT_TRUE(withSiteKey.Load(dir_ / "photo.XGS"));
    picture::CPicture withDefault;
    withDefault.SetScrambleText(std::string(picture::kDefaultScrambleText));
    EXPECT_FALSE(withDefault.Load(dir_ / "photo.XGS"));
}

} // namespace
