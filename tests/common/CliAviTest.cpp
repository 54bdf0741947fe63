// montarra-cli avi: the output lines and exit codes scripts rely on.

#include "tests/common/AviBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// Runs the command-line program through a shell and compares its standard output and exit code
// with fixed expectations. RunCli collects both into a CliRun; the tests pass it generated clips,
// or files and FIFOs they make in a temporary folder. Code 0 comes with printed facts, 1 with a
// file that is refused, and 2 with a missing argument.
struct CliRun {
    std::string out;
    int code = -1;
};

CliRun RunCli(const std::string& args, const std::string& prefix = "") {
    // The shell splits this line, so args must hold no unquoted spaces within a path, and prefix
    // needs its own trailing space. Standard error is dropped, so out holds standard output alone.
    const std::string command =
        prefix + std::string(GLIMM_BIN_DIR) + "/montarra-cli " + args + " 2>/dev/null";
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[256];
    // A line longer than 255 characters arrives in pieces, which appending joins again.
    while (std::fgets(buffer, sizeof buffer, pipe))
        run.out += buffer;
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code. A shell ended by a signal gives -1, which
    // no test expects.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Fixture(const std::string& name) {
    return std::string(GLIMM_VIDEO_FIXTURES) + "/" + name;
}

TEST(CliAvi, PrintsTheFactsOfAviAndMpegFiles) {
    const CliRun avi = RunCli("avi " + Fixture("bars-cinepak.avi"));
    EXPECT_EQ(avi.code, 0);
    EXPECT_EQ(avi.out, "compression=CVID; Cinepak Codec Radius Inc.\nwidth=160\nheight=120\n"
                       "streams=1\nframes=10\nrate=10\ndepth=24\n");
    CliRun raw = RunCli("avi " + Fixture("bars-raw.avi"));
    EXPECT_EQ(raw.code, 0);
    // 65416 is 65536 - 120, the value -120 takes in an unsigned 16-bit field.
    EXPECT_NE(raw.out.find("height=65416\n"), std::string::npos) << raw.out;
    CliRun mpeg = RunCli("avi " + Fixture("flat.mpeg"));
    EXPECT_EQ(mpeg.code, 0);
    EXPECT_EQ(mpeg.out, "width=320\nheight=240\n");
    const CliRun clip = RunCli("avi " + Fixture("bars-hevc.m4v"));
    EXPECT_EQ(clip.code, 0);
    EXPECT_EQ(clip.out, "container=MP4\ncompression=HEVC (H.265)\nwidth=160\nheight=120\n"
                        "streams=2\nframes=10\nrate=10\ndepth=24\n");
}

TEST(CliAvi, FailuresExitWithOne) {
    testing_support::TempDir dir;
    testing_support::AviBuilder junk;
    junk.junkBeforeStreamList = true;
    const CliRun unknown = RunCli("avi " + dir.Write("junk.avi", junk.Build()));
    EXPECT_EQ(unknown.code, 1);
    // The error line is part of standard output, so scripts can read it.
    EXPECT_EQ(unknown.out, "error=Unknown file header\n");

    // Unlike the junk file above, these fail without any output, so only the exit code tells.
    for (const std::string& path : {dir.Write("short.avi", std::string(100, 'x')),
                                    dir.Write("notes.txt", "hello"), dir / "missing.avi"}) {
        const CliRun run = RunCli("avi " + path);
        EXPECT_EQ(run.code, 1) << path;
        EXPECT_EQ(run.out, "") << path;
    }
    EXPECT_EQ(RunCli("avi").code, 2);
}

// A FIFO named like a video (or any show file) is refused at once: opening it
// would wait for a writer that never comes.
TEST(CliAvi, FifoIsRefusedWithoutWaiting) {
    testing_support::TempDir dir;
    for (const char* name : {"clip.avi", "clip.mpeg", "show.ini"})
        ASSERT_EQ(mkfifo((dir / name).c_str(), 0600), 0) << name;
    for (const std::string& args :
         {"avi " + (dir / "clip.avi"), "avi " + (dir / "clip.mpeg"), "crc " + (dir / "clip.avi"),
          "show-read " + (dir / "show.ini")}) {
        // The bound only matters when the fault is back: timeout then exits 124.
        const CliRun run = RunCli(args, "timeout 20 ");
        // timeout passes on the program's own code when it ends in time, so 1 is the refusal
        // itself.
        EXPECT_EQ(run.code, 1) << args;
    }
}

} // namespace
