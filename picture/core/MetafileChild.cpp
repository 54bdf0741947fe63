/*
 * Runs a separate helper program that turns picture bytes into output bytes, so the work happens
 * outside this process. The helper is looked up near the program folder, started with the kind,
 * width and height as arguments, fed the picture on its standard input and read from its standard
 * output. One poll loop serves both directions, and a single deadline covers the exchange and the
 * wait for the exit. Whatever goes wrong after the start, the child is reaped before the function
 * returns.
 */
#include "picture/core/MetafileChild.h"

#include "kit/core/ProgramFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <vector>

extern char** environ;

namespace picture {
namespace {

// A drawn picture at the largest size a screen asks for fits easily.
constexpr std::size_t kMaxOutputBytes = 64 << 20;
constexpr const char* kHelperName = "glimm-metafile";

// Owns one descriptor and closes it on destruction, so the early returns below leak nothing; -1
// means none. Copying is disabled because two owners would close the same number twice.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void Reset(int fd = -1) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

bool IsExecutable(const std::string& path) {
    return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

// Looks beside the program first, then in the installed layout: for /opt/app/bin the second
// candidate is /opt/app/lib/glimmora/glimm-metafile. The result is empty when neither is
// executable, which RunMetafileHelper turns into a plain failure.
std::string MetafileHelperPathFor(const std::string& folder) {
    if (folder.empty())
        return {};
    const std::filesystem::path beside = std::filesystem::path(folder) / kHelperName;
    if (IsExecutable(beside.string()))
        return beside.string();
    const std::filesystem::path installed =
        (std::filesystem::path(folder) / ".." / "lib" / "glimmora" / kHelperName)
            .lexically_normal();
    return IsExecutable(installed.string()) ? installed.string() : std::string();
}

std::string MetafileHelperPath() {
    return MetafileHelperPathFor(kit::ProgramFolder());
}

bool RunMetafileHelper(std::string_view kind, int width, int height, const std::uint8_t* bytes,
                       std::size_t count, std::string& output) {
    return RunMetafileHelper(MetafileHelperPath(), kind, width, height, bytes, count, output,
                             kMetafileTimeoutMs);
}

// Returns true only if the child exits with code 0 and has written something; in every other case
// output is left empty, so a partial result never reaches the caller.
bool RunMetafileHelper(const std::string& helper, std::string_view kind, int width, int height,
                       const std::uint8_t* bytes, std::size_t count, std::string& output,
                       int timeoutMs) {
    output.clear();
    if (helper.empty() || !bytes || count == 0)
        return false;

    // The picture goes in through a socket, so a child that dies early gives
    // the writer an error instead of a SIGPIPE.
    int input[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0)
        return false;
    // Both ends are close-on-exec. If the child inherited the parent's end of its own input, it
    // would never see that input end.
    Fd toChild(input[0]), childIn(input[1]);
    int result[2];
    if (::pipe2(result, O_CLOEXEC) != 0)
        return false;
    Fd fromChild(result[0]), childOut(result[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates on 0 and 1 do not carry the close-on-exec flag, so these two survive into the
    // helper.
    posix_spawn_file_actions_adddup2(&actions, childIn.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, childOut.get(), STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string kindText(kind);
    const std::string widthText = std::to_string(width);
    const std::string heightText = std::to_string(height);
    std::vector<char*> argv{const_cast<char*>(helper.c_str()), const_cast<char*>(kindText.c_str()),
                            const_cast<char*>(widthText.c_str()),
                            const_cast<char*>(heightText.c_str()), nullptr};
    pid_t child = -1;
    const int spawned =
        ::posix_spawn(&child, helper.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copies of the child's ends. With childOut still open here, the read
    // below would never report end of file.
    childIn.Reset();
    childOut.Reset();
    if (spawned != 0)
        return false;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t sent = 0;
    bool ok = true;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            ok = false;
            ::kill(child, SIGKILL);
            break;
        }
        // Sending and receiving share one loop because a child may write before it has read
        // everything; sending all first could leave both sides blocked on full buffers.
        pollfd fds[2] = {{fromChild.get(), POLLIN, 0}, {toChild.get(), POLLOUT, 0}};
        const nfds_t watched = toChild.get() >= 0 ? 2 : 1;
        const int ready = ::poll(fds, watched, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            ok = false;
            ::kill(child, SIGKILL);
            break;
        }
        if (watched == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            // MSG_DONTWAIT keeps a full socket from blocking past the deadline; the rest goes out
            // in a later round, starting at sent.
            const ssize_t n =
                ::send(toChild.get(), bytes + sent, count - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                sent += static_cast<std::size_t>(n);
            // Closing the socket also tells the child that its input is complete. An early stop is
            // no failure yet: the output and exit code decide.
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || sent == count)
                toChild.Reset(); // all sent, or the child stopped reading
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char block[64 * 1024];
            const ssize_t n = ::read(fromChild.get(), block, sizeof block);
            if (n < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (n <= 0)
                break; // the child closed its output
            // Checked before appending, so output never grows beyond the limit; exactly 64 MiB is
            // still accepted.
            if (output.size() + static_cast<std::size_t>(n) > kMaxOutputBytes) {
                ok = false;
                ::kill(child, SIGKILL);
                break;
            }
            output.append(block, static_cast<std::size_t>(n));
        }
    }
    // A child that closed its output but does not end is stopped at the deadline.
    int status = 0;
    for (;;) {
        // While all is well this only polls, so the deadline can still be enforced. Once ok is
        // false the child has been killed, and a blocking wait collects it.
        const pid_t done = ::waitpid(child, &status, ok ? WNOHANG : 0);
        if (done == child || (done < 0 && errno != EINTR))
            break;
        if (done != 0)
            continue;
        if (std::chrono::steady_clock::now() >= deadline) {
            ok = false;
            ::kill(child, SIGKILL);
        } else {
            ::usleep(2000);
        }
    }
    // WIFEXITED rules out a child ended by a signal, whose status holds no exit code.
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0 && !output.empty();
    if (!ok)
        output.clear();
    return ok;
}

} // namespace picture
