/*
 * Runs montarra-cli in a child process and returns its exit code and output. The standard streams
 * go to files in a temporary folder, so long output cannot fill a pipe and block both sides. The
 * files are read after waitpid, when the child has finished writing.
 */
#include "tests/cli/CliRunner.h"

#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace clitest {

CliResult RunCli(const std::vector<std::string>& args, const std::string& workingDir,
                 const std::string& input) {
    testing_support::TempDir io;
    const std::string inPath = io.Write("stdin", input);
    const std::string outPath = io / "stdout";
    const std::string errPath = io / "stderr";
    const std::string program = std::string(GLIMM_BIN_DIR) + "/montarra-cli";

    const pid_t pid = ::fork();
    if (pid == 0) {
        // Done in the child, so the test process keeps its own directory. _exit skips the exit
        // handlers inherited from the parent.
        if (::chdir(workingDir.c_str()) != 0)
            ::_exit(126);
        const int in = ::open(inPath.c_str(), O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    CliResult result;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit code and gives -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = testing_support::ReadWholeFile(outPath);
    result.err = testing_support::ReadWholeFile(errPath);
    return result;
}

} // namespace clitest
