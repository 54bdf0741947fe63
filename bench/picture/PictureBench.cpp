// Decoding a 24-megapixel photo in full against decoding it for a 1920 x 1080
// screen: time per load (median of repetitions) and the peak memory one load
// adds to the process.
//
//   build/bin/picture_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "SyntheticPhoto.h"

#include "picture/CPicture.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string gPhoto;

/// Peak resident memory (KiB) of a fresh copy of this program that loads the
/// photo once with `hint` (or, with an empty mode, loads nothing).
long PeakKiBOfChild(const char* mode, QSize hint) {
    // A fresh process, not a fork: Qt's threads may hold locks a forked child
    // would wait on forever.
    const std::string width = std::to_string(hint.width());
    const std::string height = std::to_string(hint.height());
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/proc/self/exe", "picture_bench", "--peak-child", mode, gPhoto.c_str(),
                width.c_str(), height.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

/// What one load adds to the peak memory of a process, in KiB.
long PeakKiBOf(QSize hint) {
    const long idle = PeakKiBOfChild("idle", hint);
    const long busy = PeakKiBOfChild("load", hint);
    return idle < 0 || busy < 0 ? -1 : busy - idle;
}

void Decode(benchmark::State& state, QSize hint) {
    QSize decoded;
    for (auto _ : state) {
        picture::CPicture picture(hint);
        if (!picture.Load(gPhoto)) {
            state.SkipWithError("the photo did not load");
            return;
        }
        decoded = picture.decodedSize();
        benchmark::DoNotOptimize(picture.image().constBits());
    }
    state.counters["decoded_w"] = decoded.width();
    state.counters["decoded_h"] = decoded.height();
    const long peak = PeakKiBOf(hint);
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}

void BM_Decode24MpFull(benchmark::State& state) {
    Decode(state, QSize());
}
void BM_Decode24MpHinted1920x1080(benchmark::State& state) {
    Decode(state, QSize(1920, 1080));
}

BENCHMARK(BM_Decode24MpFull)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_Decode24MpHinted1920x1080)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 6 && std::strcmp(argv[1], "--peak-child") == 0) {
        if (std::strcmp(argv[2], "idle") == 0)
            return 0;
        picture::CPicture picture(QSize(std::atoi(argv[4]), std::atoi(argv[5])));
        return picture.Load(argv[3]) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo-24mp.jpg"));
    if (!dir.isValid() || !bench::WriteSyntheticJpeg(path, 6000, 4000, 1)) {
        std::fprintf(stderr, "cannot write the test photo\n");
        return 1;
    }
    gPhoto = path.toStdString();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
