// Opens, plays and closes one movie over and over in one window through the
// media command layer, each close coming after a random wait, the way a
// visitor pressing keys on a show with a video does. A watchdog thread notices
// when the window thread stops coming back from a command, writes every
// thread's stack with gdb and ends the run: a kiosk that hangs is the fault
// this program hunts.
//   movie_churn_bench CLIP [PLAYS] [MIN_MS] [MAX_MS] [SEED]
// Prints the plays done and the resident memory every 100 plays, and "hang
// after N plays" or "no hang in N plays"; exit status 3 on a hang.

#include "kit/core/MediaProcess.h"
#include "platform/media/MciSession.h"
#include "platform/media/MciWindowRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

std::atomic<long long> heartbeat{0};
std::atomic<int> plays{0};
std::atomic<bool> finished{false};

// Runs gdb on this process; a thread blocked for this long is not slow, it is stuck.
void Watchdog(int stallSeconds) {
    long long seen = -1;
    int still = 0;
    while (!finished) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long long now = heartbeat;
        still = now == seen ? still + 1 : 0;
        seen = now;
        if (still < stallSeconds)
            continue;
        std::printf("hang after %d plays; stacks follow\n", plays.load());
        std::fflush(stdout);
        const std::string gdb = "gdb -p " + std::to_string(::getpid()) +
                                " -batch -ex 'thread apply all bt' 2>/dev/null";
        if (std::system(gdb.c_str()) != 0)
            std::printf("(gdb could not attach)\n");
        std::fflush(stdout);
        std::_Exit(3);
    }
}

// Resident memory in kB, to see whether plays leave memory behind.
long ResidentKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1)
            break;
    std::fclose(status);
    return kb;
}

void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv) {
    kit::PrepareMediaProcess();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: movie_churn_bench CLIP [PLAYS] [MIN_MS] [MAX_MS] [SEED]\n");
        return 2;
    }
    const std::string clip = argv[1];
    const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int minMs = argc > 3 ? std::atoi(argv[3]) : 10;
    const int maxMs = argc > 4 ? std::atoi(argv[4]) : 200;
    std::mt19937 random(argc > 5 ? std::atoi(argv[5]) : 1);
    std::uniform_int_distribution<int> delay(minMs, maxMs);

    QWidget window;
    window.resize(640, 480);
    window.show();
    const unsigned parent = platform::MciWindowRegistry::HandleOf(&window);
    QObject notify;

    std::thread watchdog(Watchdog, 20);
    auto& session = platform::MciSession::Process();
    session.Send("open avivideo");
    const std::string open =
        "open \"" + clip + "\" alias mov style child parent " + std::to_string(parent);
    int failures = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        ++heartbeat;
        // The same commands, in the same order, as the show's video window.
        if (const int error = session.Send(open)) {
            ++failures;
            std::printf("play %d: open failed with error %d\n", i + 1, error);
        }
        ++heartbeat;
        session.Send("window mov state show");
        session.Send("seek mov to start");
        session.Send("play mov notify", nullptr, &notify);
        ++heartbeat;
        Wait(delay(random));
        ++heartbeat;
        session.Send("close mov");
        ++heartbeat;
        // Sometimes the next open follows at once, as when keys come fast.
        if (delay(random) % 2)
            Wait(delay(random) / 4);
        ++plays;
        if (plays % 100 == 0) {
            std::printf("%d plays, %d failed opens, %lld s, RSS %.1f MB\n", plays.load(), failures,
                        clock.elapsed() / 1000, ResidentKb() / 1024.0);
            std::fflush(stdout);
        }
    }
    session.Send("close avivideo");
    finished = true;
    watchdog.join();
    std::printf("no hang in %d plays (%d failed opens, %lld s)\n", plays.load(), failures,
                clock.elapsed() / 1000);
    return 0;
}
