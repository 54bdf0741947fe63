/*
 * Runs the command line tool on small files made for each test and checks its exit code, its two
 * output streams and the files it leaves behind. Each test has its own temporary folder and starts
 * the tool there, so relative names in the arguments resolve inside it. Several tests write a show
 * or list file with one command, look at its raw bytes and read it back with the matching read
 * command, so that both directions are held to the same format. The exit codes follow one pattern:
 * 0 for success, 1 when a file or folder cannot be read or written, 2 when the command line is
 * wrong.
 */
#include "kit/core/Version.h"
#include "show/CShowParam.h"
#include "tests/cli/CliRunner.h"
#include "tests/show/ShowFileBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using clitest::RunCli;
using testing_support::ReadWholeFile;
using testing_support::TempDir;

namespace {

// Splits at "\n" only, so a "\r" before it stays at the end of the line. A final line break adds
// no empty line: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(CliShow, CrcOfAFile) {
    TempDir dir;
    dir.Write("digits", "123456789");
    const auto r = RunCli({"crc", "digits"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    // "123456789" is the customary check input for CRC routines; the result is expected in
    // lower-case hex with a 0x prefix.
    EXPECT_EQ(r.out, "0x89f6\n");
    EXPECT_EQ(RunCli({"crc", "missing"}, dir.path()).exitCode, 1);
    EXPECT_EQ(RunCli({"crc"}, dir.path()).exitCode, 2);
}

TEST(CliShow, ReadsAHandMadeWindowsFile) {
    TempDir dir;
    // WRAP and TIMER given, SIZERATIO's record empty, OPT2 in its place at the end.
    std::vector<std::string> records;
    // Builds one record per key in the order RecordKeys gives, since the checks below go by line
    // index. Keys not named here get an empty value, as SIZERATIO does.
    for (const std::string& key : show::CShowParam::RecordKeys()) {
        std::string value;
        if (key == "CRC")
            value = "4711";
        else if (key == "IMAGEINFO")
            value = "Pics\\List.txt";
        else if (key == "WRAP")
            value = "0";
        else if (key == "TIMER")
            value = "9";
        else if (key == "OPT2")
            value = show::CShowParam::EncodePassword("pw");
        records.push_back(key + "=" + value);
    }
    dir.Write("Show/show.ini", showtest::ShowFile("016002", records));
    const auto r = RunCli({"show-read", "Show/show.ini"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = Lines(r.out);
    // One line per record, then five closing lines. OPT2 stands at index 31 and Fileversion at 32,
    // so damaged at index 36 is the last of 37.
    ASSERT_EQ(lines.size(), show::CShowParam::RecordKeys().size() + 5);
    EXPECT_EQ(lines[0], "CRC=4711");
    // The stored Windows path comes back with forward slashes and in full, counted from the folder
    // of show.ini and not from the working folder.
    EXPECT_EQ(lines[1], "IMAGEINFO=" + (dir / "Show/Pics/List.txt"));
    EXPECT_EQ(lines[2], "WRAP=0");
    EXPECT_EQ(lines[3], "TIMER=9");
    EXPECT_EQ(lines[6], "SIZERATIO=90") << "missing records take their missing values";
    // A password is reported just as being set; the next check makes sure its plain text ends no
    // line of the output.
    EXPECT_EQ(lines[31], "OPT2=<set>");
    EXPECT_EQ(r.out.find("pw\n"), std::string::npos);
    EXPECT_EQ(lines[32], "Fileversion=016002");
    EXPECT_EQ(lines[33], "loaded=1");
    EXPECT_EQ(lines[34], "stored_crc=4711");
    // The made-up CRC 4711 marks the file as damaged, yet loaded=1 above shows that its values are
    // still used.
    EXPECT_EQ(lines[36], "damaged=1");
    EXPECT_EQ(RunCli({"show-read", "nothing.ini"}, dir.path()).exitCode, 1);
    // A folder given in place of a show file is a read error like a missing file, not a usage
    // error.
    EXPECT_EQ(RunCli({"show-read", "Show"}, dir.path()).exitCode, 1);
}

TEST(CliShow, OlderFormNeedsYes) {
    TempDir dir;
    dir.Write("old.ini", "[IMAGEPLAYER]\r\nInternet=http://x\r\nFileversion=010500\r\n"
                         "[SETTINGS]\r\nTIMER=2\r\n");
    // Without consent the file is not loaded, so TIMER shows its missing value 5 and not the 2 in
    // the file.
    auto r = RunCli({"show-read", "old.ini"}, dir.path());
    EXPECT_NE(r.out.find("loaded=0"), std::string::npos);
    EXPECT_NE(r.out.find("TIMER=5"), std::string::npos);
    r = RunCli({"show-read", "--yes", "old.ini"}, dir.path());
    EXPECT_NE(r.out.find("loaded=1"), std::string::npos);
    EXPECT_NE(r.out.find("TIMER=2"), std::string::npos);
}

TEST(CliShow, WriteThenReadIsIntact) {
    TempDir dir;
    dir.MakeFolder("Pics");
    // Keys are accepted in any case: "title" is written here and comes back as TITLE below.
    auto r = RunCli(
        {"show-write", "show.ini", "IMAGEINFO=Pics", "TIMER=12", "title=Hello", "OPT2=secret"},
        dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string bytes = ReadWholeFile(dir / "show.ini");
    EXPECT_NE(bytes.find("Fileversion=016002\r\n"), std::string::npos);
    // The picture folder was given as "Pics" and is expected in lower case in the file, and so
    // also in the path that is read back.
    EXPECT_NE(bytes.find("IMAGEINFO=pics"), std::string::npos);
    r = RunCli({"show-read", "show.ini"}, dir.path());
    EXPECT_NE(r.out.find("IMAGEINFO=" + (dir / "pics") + "\n"), std::string::npos);
    EXPECT_NE(r.out.find("TITLE=Hello\n"), std::string::npos);
    // The CRC stored by show-write has to match the content when show-read checks it, otherwise
    // this would be 1.
    EXPECT_NE(r.out.find("damaged=0\n"), std::string::npos);
    EXPECT_EQ(r.out.find("TRANSITION="), std::string::npos) << "defaults are not listed";
    ASSERT_EQ(
        RunCli({"show-write", "t.ini", "TRANSITION=11", "transtime=400"}, dir.path()).exitCode, 0);
    r = RunCli({"show-read", "t.ini"}, dir.path());
    // Searching for the three lines as one text also fixes their order: settings that differ from
    // their defaults follow directly after the damaged line.
    EXPECT_NE(r.out.find("damaged=0\nTRANSITION=11\nTRANSTIME=400\n"), std::string::npos) << r.out;
    // 11 was accepted above, while 13 is refused as a wrong argument before anything is shown or
    // run.
    EXPECT_EQ(RunCli({"show-write", "t2.ini", "TRANSITION=13"}, dir.path()).exitCode, 2);

    // Three kinds of bad argument: a value that is no number, an unknown key and a key without
    // "=". The vector type is spelled out because the loop cannot deduce a type from bare nested
    // braces.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"show-write", "x.ini", "TIMER=abc"},
          std::vector<std::string>{"show-write", "x.ini", "NOSUCHKEY=1"},
          std::vector<std::string>{"show-write", "x.ini", "TIMER"}}) {
        EXPECT_EQ(RunCli(bad, dir.path()).exitCode, 2) << bad[2];
        // Arguments are checked before the file is opened, so a refused command leaves no new file
        // behind.
        EXPECT_FALSE(std::filesystem::exists(dir / "x.ini")) << bad[2];
    }
    // The command line is right here and the write itself fails, hence 1 and not 2.
    EXPECT_EQ(RunCli({"show-write", "no/folder/show.ini"}, dir.path()).exitCode, 1);
}

TEST(CliShow, RelativeSourceIsTakenFromTheShowFilesFolder) {
    TempDir dir;
    dir.Write("cd/list.txt", "a.jpg\r\n");
    dir.MakeFolder("cd/Pics");
    // The source as typed, the record expected in the show file, and the full path expected when
    // it is read back.
    struct Case {
        std::string given;
        std::string stored;
        std::string read;
    };
    // The show is in cd and the tool starts above it, so "list.txt" must become cd/list.txt and
    // not a file in the working folder. The list's name stays relative in the file, which lets the
    // folder be moved as a whole.
    const Case cases[] = {
        {"list.txt", "IMAGEINFO=list.txt", dir / "cd/list.txt"},
        {"Pics", "IMAGEINFO=pics", dir / "cd/pics"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // Started one folder above the show, as a CD script would be.
        auto r = RunCli({"show-write", "cd/show.ini", "IMAGEINFO=" + c.given}, dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string bytes = ReadWholeFile(dir / "cd/show.ini");
        EXPECT_NE(bytes.find(c.stored), std::string::npos) << bytes;
        r = RunCli({"show-read", "cd/show.ini"}, dir.path());
        EXPECT_NE(r.out.find("IMAGEINFO=" + c.read + "\n"), std::string::npos) << r.out;
    }
}

TEST(CliList, WriteReadAndScan) {
    TempDir dir;
    dir.Write("Pics/B.jpg", "x");
    dir.Write("Pics/a.gif", "x");
    dir.Write("Pics/Sub/c.bmp", "x");
    dir.Write("Pics/readme.txt", "x");
    auto r = RunCli({"scan", "Pics"}, dir.path());
    // a.gif comes before B.jpg, so the order ignores case; by byte value "B" would be first.
    // readme.txt is no picture, and Sub is left out without --recursive.
    EXPECT_EQ(r.out, dir / "Pics/a.gif\n" + dir / "Pics/B.jpg\n");
    r = RunCli({"scan", "--recursive", "Pics"}, dir.path());
    EXPECT_EQ(Lines(r.out).size(), 3u);
    EXPECT_EQ(RunCli({"scan", "nothing"}, dir.path()).exitCode, 1);

    r = RunCli({"list-write", "Pics/list.txt", "Pics/B.jpg", "Pics/Sub/c.bmp"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The first 20 characters are two entries of 7 and 11 with their line ends, then ";[", where
    // the closing line starts. Names are stored relative to the list's folder, with backslashes.
    EXPECT_EQ(ReadWholeFile(dir / "Pics/list.txt").substr(0, 20), "B.jpg\r\nSub\\c.bmp\r\n;[");
    r = RunCli({"list-write", "Pics/list.txt", "Pics/a.gif"}, dir.path());
    EXPECT_EQ(r.exitCode, 1) << "the overwrite question is answered No";
    r = RunCli({"list-write", "--yes", "Pics/list.txt", "Pics/a.gif"}, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    // An overwrite that was agreed to keeps a file under the list's name with the ending .bak.
    EXPECT_TRUE(std::filesystem::exists(dir / "Pics/list.bak"));
    // Pictures beside or above the list's folder, named relatively or in full,
    // are stored with ".." steps and read back to the same files.
    dir.Write("Other/d.png", "x");
    r = RunCli({"list-write", "Pics/Sub/up.txt", "Pics/a.gif", dir / "Other/d.png"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 31 characters: 10 for the first line, 19 for the second and 2 for the start of the closing
    // line. From Pics/Sub, one step up reaches a.gif and two steps reach Other.
    EXPECT_EQ(ReadWholeFile(dir / "Pics/Sub/up.txt").substr(0, 31),
              "..\\a.gif\r\n..\\..\\Other\\d.png\r\n;[");
    r = RunCli({"list-read", "Pics/Sub/up.txt"}, dir.path());
    const std::vector<std::string> read = Lines(r.out);
    // Guards the two index accesses below; more lines are allowed because list-read also prints
    // its intact and count lines.
    ASSERT_GE(read.size(), 2u);
    // The path is the part before the first tab. Comparing the files and not the texts accepts a
    // path that still contains ".." steps.
    EXPECT_TRUE(
        std::filesystem::equivalent(read[0].substr(0, read[0].find('\t')), dir / "Pics/a.gif"));
    EXPECT_TRUE(
        std::filesystem::equivalent(read[1].substr(0, read[1].find('\t')), dir / "Other/d.png"));

    dir.Write("Pics/info.txt", "a.gif;[INFO]=one<BR>two;[SOUND]=s.wav;[SOUNDTYPE]=b\r\n");
    r = RunCli({"list-read", "Pics/info.txt"}, dir.path());
    // The fields are path, info text, sound and sound type, separated by tabs. A <BR> is printed
    // as a backslash and an "n", so each picture stays on one output line, and the type "b" is
    // printed as "B". This handwritten list has no closing line and is reported as intact=0.
    EXPECT_EQ(r.out, dir / "Pics/a.gif" + "\tone\\ntwo\t" + dir / "Pics/s.wav" +
                         "\tB\nintact=0\ncount=1\n");
}

TEST(CliList, LineBreaksInAnInfoTextStayInsideTheirListLine) {
    TempDir dir;
    dir.Write("a.jpg", "x");
    dir.Write("b.jpg", "x");
    // The text holds all three kinds of line break; "\r\n" must count as one break, so three <BR>
    // are expected and not four.
    auto r = RunCli(
        {"list-write", "list.txt", "a.jpg;[INFO]=one\ntwo\r\nthree\rfour;[SOUND]=s.wav", "b.jpg"},
        dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> lines = Lines(ReadWholeFile(dir / "list.txt"));
    // Two pictures and the closing line. A raw break from the info text would add lines, and its
    // parts would be read as pictures of their own.
    ASSERT_EQ(lines.size(), 3u) << ReadWholeFile(dir / "list.txt");
    EXPECT_EQ(lines[0], "a.jpg;[INFO]=one<BR>two<BR>three<BR>four;[SOUND]=s.wav\r");
    EXPECT_EQ(lines[1], "b.jpg\r");
    r = RunCli({"list-read", "list.txt"}, dir.path());
    EXPECT_NE(r.out.find("\tone\\ntwo\\nthree\\nfour\t"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("intact=1\ncount=2\n"), std::string::npos) << r.out;
}

// A script that asks a command for help, or mistypes an option, must never
// have a file named after the option written or read.
TEST(CliProgram, EveryCommandAnswersHelpAndRefusesUnknownOptions) {
    TempDir dir;
    dir.Write("a.jpg", "x");
    const char* commands[] = {"avi",       "crc",        "list-read", "list-write", "scan",
                              "show-read", "show-write", "picture",   "scramble",   "unscramble"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        auto r = RunCli({command, "--help"}, dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // rfind with start 0 can match just at the beginning, so this tests that the output starts
        // with the usage line.
        EXPECT_EQ(r.out.rfind(std::string("usage: montarra-cli ") + command + " ", 0), 0u) << r.out;
        // --help also wins after a file name; the command must not start its work on a.jpg first.
        r = RunCli({command, "a.jpg", "--help"}, dir.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        r = RunCli({command, "--frobnicate", "a.jpg"}, dir.path());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("unknown option '--frobnicate'"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(std::string("usage: montarra-cli ") + command), std::string::npos)
            << r.err;
    }
    // This check and the next belong together: the first entry is a.jpg and there is exactly one,
    // so none of the runs above created a file.
    EXPECT_EQ(std::filesystem::directory_iterator(dir.path())->path().filename(), "a.jpg");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);

    // Named options still work, in both spellings where they take a value.
    EXPECT_EQ(RunCli({"scan", "--recursive", "."}, dir.path()).exitCode, 0);
    auto r = RunCli({"scramble", "--password-stdin", "--format=3", "a.jpg"}, dir.path(), "\n");
    // The command is still refused, but not for the option's name: the message must not call
    // --format=3 unknown.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.find("unknown option"), std::string::npos) << r.err;
}

TEST(CliShow, EveryWriteErrorEndsWithExitCodeOne) {
    TempDir dir;
    // Folders with something inside take the names of the output files, so the tool can neither
    // open them as files nor remove them as empty folders.
    dir.MakeFolder("show.ini/inside");
    dir.MakeFolder("list.txt/inside");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    std::vector<Case> cases = {
        {{"show-write", "show.ini"}, "folder"},
        {{"list-write", "--yes", "list.txt", "a.jpg"}, "folder"},
    };
    // On Linux every write to /dev/full fails with "no space left", which tests a full disk
    // without filling one. Where the device is missing, those two cases are left out.
    const bool haveFull = std::filesystem::is_character_file("/dev/full");
    if (haveFull) {
        cases.push_back({{"show-write", "/dev/full"}, "No space left on device"});
        cases.push_back({{"list-write", "--yes", "/dev/full", "a.jpg"}, "No space left on device"});
    }
    for (const Case& c : cases) {
        // Names the output file in failure messages: it is argument 2 after --yes, and argument 1
        // for show-write with its two arguments.
        SCOPED_TRACE(c.args[0] + " " + c.args[c.args.size() > 2 ? 2 : 1]);
        const auto r = RunCli(c.args, dir.path());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "show.ini/inside"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "list.txt/inside"));
    if (haveFull) {
        // A tool that writes a new file and renames it over the target could replace the device
        // itself with a plain file.
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
}

// Scripts ask a tool for its version and help before anything else.
TEST(CliProgram, VersionAndHelpAnswerOnStandardOutput) {
    TempDir dir;
    const auto version = RunCli({"--version"}, dir.path());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out,
              std::string("montarra-cli ") + kit::kVersionText + "\n" + kit::kLicenceNotice + "\n");
    const auto help = RunCli({"--help"}, dir.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: montarra-cli COMMAND", 0), 0u) << help.out;
    // The two blanks in front keep "unscramble" from matching, so scramble must have its own line
    // in the list.
    EXPECT_NE(help.out.find("  scramble "), std::string::npos);
}

// Qt's own switch names are file names like any other to the tool.
TEST(CliProgram, QtSwitchNamesReachTheCommand) {
    TempDir dir;
    dir.Write("-reverse", "123456789");
    // QGuiApplication takes switches such as -reverse out of the arguments it is given. If that
    // happened here, crc would be left without a file name and end with 2; the value is the one
    // from CrcOfAFile, as the content is the same.
    const auto r = RunCli({"crc", "-reverse"}, dir.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "0x89f6\n");
}

} // namespace
