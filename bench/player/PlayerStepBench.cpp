// Times a step of the show window from the command to the new picture on
// screen, with the next picture preloaded and without (a jump to the last
// entry), on 24-megapixel JPEGs in a 1920 x 1080 window; a Right command given
// while the read-ahead still decodes the next picture; the worst lateness of a
// 10 ms timer on the window thread meanwhile, against the same timer in an idle
// loop of this run; and the peak memory of running through a 50-picture show.
// Every figure is measured twice in this one run: pictures decoded at the size
// they are drawn, and decoded at full size.
//
//   player_step_bench [steps]     (runs on the offscreen platform)

#include "kit/core/ShowPath.h"
#include "picture/core/PictureWorker.h"
#include "player/PlayerWindow.h"
#include "player/core/PlayerCommands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace player;

namespace {

constexpr int kEntries = 50;
// Each distinct picture serves ten entries, which saves encoding fifty large JPEGs.
constexpr int kDistinct = 5;

// Reads the process's peak resident size in KiB from Linux procfs; -1 when the line is not there.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Searching backwards from position 0 tests only the start of the line. For "VmHWM:
        // 182340 kB" the number is read after the six label characters and stops at the space
        // before the unit.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

// On Linux, writing 5 here lowers the recorded peak to the present resident size. Without it, the
// second measurement would still show the peak of earlier work. The stream is flushed when it
// closes on return.
void ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

std::string MakeShow() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/glimm-bench-XXXXXX";
    const std::string dir = ::mkdtemp(pattern);
    std::vector<std::string> originals;
    for (int i = 0; i < kDistinct; ++i) {
        QImage image(6000, 4000, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, 6000, 4000);
        // Hues must stay below 360. The last picture, i = 4, uses 160 and 310; from i = 6 on, 40 *
        // i + 150 would be out of range.
        g.setColorAt(0, QColor::fromHsv(40 * i, 180, 220));
        g.setColorAt(1, QColor::fromHsv(40 * i + 150, 200, 120));
        p.fillRect(image.rect(), g);
        // Multiplying and taking the remainder scatters the ellipses identically on every run: k =
        // 1 lands at (1919, 729).
        for (int k = 0; k < 400; ++k) {
            p.setBrush(QColor::fromHsv((k * 37 + i * 11) % 360, 160, 200));
            p.drawEllipse(QPoint((k * 7919) % 6000, (k * 104729) % 4000), 60 + k % 140,
                          40 + k % 90);
        }
        // The painter is still in scope here, so it is ended explicitly before the image is saved.
        p.end();
        const std::string path = dir + "/source" + std::to_string(i) + ".jpg";
        image.save(QString::fromStdString(path), "JPG", 88);
        originals.push_back(path);
    }
    // Fifty entries; files repeat, but every entry is decoded by its own index.
    for (int i = 0; i < kEntries; ++i) {
        char name[32];
        // Zero padding makes name order equal number order. The names are hard links: p01 and p06
        // both lead to source0.
        std::snprintf(name, sizeof name, "/p%02d.jpg", i + 1);
        ::link(originals[static_cast<size_t>(i % kDistinct)].c_str(), (dir + name).c_str());
    }
    // Removes only the source names; the data lives on through the links, and the folder holds
    // exactly kEntries files.
    for (const auto& o : originals)
        ::unlink(o.c_str());
    return dir;
}

std::string LoadAverage() {
    std::ifstream load("/proc/loadavg");
    std::string one, five, fifteen;
    load >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Takes a copy so that sorting leaves the caller's order alone. With an even count it returns the
// upper of the two middle values, for example the third of four.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Figures {
    double preloadedMs = 0;
    double jumpMs = 0;
    double duringDecodeMs = 0; ///< Right while the next picture is still decoding
    double worstLateMs = 0;    ///< of the 10 ms window timer over all the steps
    long peakMiB = 0;
};

// A 10 ms timer on the window thread: how late its worst tick came.
class TimerProbe {
public:
    TimerProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const double now = clock_.nsecsElapsed() / 1e6;
            worst_ = std::max(worst_, now - last_ - 10);
            last_ = now;
        });
    }
    void Start() {
        worst_ = 0;
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    double Stop() {
        timer_.stop();
        return worst_;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    double last_ = 0;
    double worst_ = 0;
};

void RunLoopFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// The idle floor of the same timer in this run: the loop doing nothing else.
double IdleLateness(int ms) {
    TimerProbe probe;
    probe.Start();
    RunLoopFor(ms);
    return probe.Stop();
}

// Runs the loop until the engine's current entry is the picture on screen.
void UntilShown(const ShowEngine& engine) {
    for (;;) {
        const ShowSlot* slot = engine.CurrentSlot();
        if (slot && slot->Index() == engine.CurrentIndex())
            break;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    }
    QApplication::processEvents();
}

// The second round gives work that was queued during the first a chance to run.
void Settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

Figures Measure(const std::string& showDir, bool atDrawSize, int steps) {
    show::CShowParam settings;
    settings.imageInfoType = 1;
    settings.imageInfo = showDir;
    settings.timer = 0;
    settings.fullScreen = 1;
    settings.sizeRatio = 100;
    settings.skin = 1;
    ShowEngine engine;
    engine.ApplySettings(settings);
    kit::SilentMessages messages;
    engine.AssemblePlayList(messages);
    PictureSlotLoader fullSize{QSize()};
    PlayerWindowParts parts;
    parts.messages = &messages;
    parts.desktop = QRect(0, 0, 1920, 1080);
    if (!atDrawSize)
        parts.loader = &fullSize;

    Figures f;
    Settle();
    ResetPeak();
    {
        PlayerWindow window(engine, settings, parts);
        window.show();
        while (engine.CurrentIndex() != 1)
            QApplication::processEvents();
        Settle();
        // Peak memory: the whole show, each step followed by its preload.
        for (int i = 1; i < kEntries; ++i) {
            window.OnCommand(cmd::kForward);
            Settle();
        }
        f.peakMiB = PeakKiB() / 1024;

        std::vector<double> preloaded;
        TimerProbe probe;
        probe.Start();
        window.OnCommand(cmd::kFirst);
        Settle();
        for (int i = 0; i < steps; ++i) {
            if (engine.CurrentIndex() == kEntries) {
                window.OnCommand(cmd::kFirst);
                Settle();
            }
            // The preload of the next one finished, the loop running meanwhile
            // (waiting for the pool would hold the timer).
            RunLoopFor(300);
            QElapsedTimer t;
            t.start();
            window.OnCommand(cmd::kForward);
            UntilShown(engine);
            preloaded.push_back(t.nsecsElapsed() / 1e6);
        }
        // Right at once after a step: the next picture is still decoding.
        std::vector<double> during;
        window.OnCommand(cmd::kFirst);
        UntilShown(engine);
        for (int i = 0; i < steps; ++i) {
            if (engine.CurrentIndex() >= kEntries - 1) {
                window.OnCommand(cmd::kFirst);
                UntilShown(engine);
                RunLoopFor(300);
            }
            window.OnCommand(cmd::kForward);
            UntilShown(engine);
            QElapsedTimer t;
            t.start();
            window.OnCommand(cmd::kForward);
            UntilShown(engine);
            during.push_back(t.nsecsElapsed() / 1e6);
        }
        std::vector<double> jumps;
        for (int i = 0; i < std::max(steps / 4, 5); ++i) {
            window.OnCommand(cmd::kFirst);
            Settle();
            QElapsedTimer t;
            t.start();
            window.OnCommand(cmd::kLast);
            UntilShown(engine);
            jumps.push_back(t.nsecsElapsed() / 1e6);
        }
        f.worstLateMs = probe.Stop();
        f.preloadedMs = Median(preloaded);
        f.jumpMs = Median(jumps);
        f.duringDecodeMs = Median(during);
        window.done(QDialog::Rejected);
    }
    return f;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int steps = argc > 1 ? std::atoi(argv[1]) : 40;
    std::printf("making %d entries of 6000 x 4000 JPEG ...\n", kEntries);
    const std::string dir = MakeShow();
    const Figures scaled = Measure(dir, true, steps);
    const Figures full = Measure(dir, false, steps);
    std::printf("\n%-44s %12s %12s %8s\n", "1920 x 1080 window, 24 MP JPEG", "draw size",
                "full size", "ratio");
    std::printf("%-44s %9.2f ms %9.2f ms %7.1fx\n", "step with the preload done (median)",
                scaled.preloadedMs, full.preloadedMs, full.preloadedMs / scaled.preloadedMs);
    std::printf("%-44s %9.2f ms %9.2f ms %7.1fx\n", "jump to the last entry, no preload (median)",
                scaled.jumpMs, full.jumpMs, full.jumpMs / scaled.jumpMs);
    std::printf("%-44s %9.2f ms %9.2f ms %7.1fx\n", "Right while the next still decodes (median)",
                scaled.duringDecodeMs, full.duringDecodeMs,
                full.duringDecodeMs / scaled.duringDecodeMs);
    const double idle = IdleLateness(2000);
    std::printf("%-44s %9.2f ms %9.2f ms %7.1fx\n", "worst lateness of a 10 ms window timer",
                scaled.worstLateMs, full.worstLateMs, full.worstLateMs / scaled.worstLateMs);
    std::printf("%-44s %9.2f ms; draw size / idle %.1fx\n", "  the same timer, idle loop, 2 s",
                idle, scaled.worstLateMs / std::max(0.01, idle));
    std::printf("%-44s %9ld MB %9ld MB %7.1fx\n", "peak memory over the 50-picture show",
                scaled.peakMiB, full.peakMiB,
                static_cast<double>(full.peakMiB) / std::max(1L, scaled.peakMiB));
    std::printf(
        "\ngoals: preloaded step <= 16 ms (%s), timer late <= 16 ms (%s), Right during "
        "a decode <= 50 ms (%s), peak < 200 MB (%s)\n",
        scaled.preloadedMs <= 16 ? "met" : "MISSED", scaled.worstLateMs <= 16 ? "met" : "MISSED",
        scaled.duringDecodeMs <= 50 ? "met" : "MISSED", scaled.peakMiB < 200 ? "met" : "MISSED");
    std::printf("cores: %d; load: %s\n", picture::PictureWorker::Shared().Threads(),
                LoadAverage().c_str());
    for (int i = 0; i < kEntries; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/p%02d.jpg", i + 1);
        ::unlink((dir + name).c_str());
    }
    ::rmdir(dir.c_str());
    return 0;
}
