/*
 * Starts a program with posix_spawnp, reads its output through a pipe until the end and then waits
 * for its exit status. ChildOutput is the strict form: it drops error output and gives nothing
 * unless the run succeeded.
 */
#include "publish/bundle/ChildOutput.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace publish {
namespace {

std::vector<std::string> CleanEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("LD_LIBRARY_PATH=", 0) == 0 || text.rfind("LD_PRELOAD=", 0) == 0)
            continue;
        environment.push_back(text);
    }
    return environment;
}

// The pointers lead into the strings themselves, so the vector must neither change nor go away
// while they are in use. The final null ends the list for the spawn call.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

bool RunChild(const std::vector<std::string>& argv, std::string* output, bool withErrors) {
    if (argv.empty())
        return false;
    int pipeEnds[2];
    // Close-on-exec keeps the original pipe ends out of the started program; the copies made by
    // adddup2 stay open there.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (withErrors)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = CleanEnvironment();
    std::vector<char*> argp = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    pid_t child = 0;
    const int spawned =
        ::posix_spawnp(&child, argp[0], &actions, nullptr, argp.data(), envp.data());
    // The parent's write end must be closed before reading starts: while it is open, read never
    // sees the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string collected;
    // Reading comes before waitpid because a child that fills the pipe blocks until it is drained.
    if (spawned == 0) {
        char buffer[8192];
        for (;;) {
            const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (got > 0)
                collected.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EINTR)
                break;
        }
    }
    ::close(pipeEnds[0]);
    if (spawned != 0)
        return false;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The output is handed over even when the program failed, but left untouched when it could not
    // be started.
    if (output)
        *output = std::move(collected);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::optional<std::string> ChildOutput(const std::vector<std::string>& argv) {
    std::string output;
    if (!RunChild(argv, &output, false))
        return std::nullopt;
    return output;
}

} // namespace publish
