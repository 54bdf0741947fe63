// Helper of run-thumbnail-bench.sh:
//   views_thumbnail_bench make-photos FOLDER COUNT DISTINCT
//       COUNT 24-megapixel photos (DISTINCT different ones, the rest copies)
//   views_thumbnail_bench worker FOLDER
//       thumbnails of FOLDER through the show view and its worker, as command
//       104 makes them; prints the time to the first thumbnail and to the end,
//       the worst lateness of a 10 ms timer on the window thread, peak memory
//   views_thumbnail_bench decode FOLDER WIDTH HEIGHT
//       every photo decoded as the show window does for a WIDTH x HEIGHT
//       picture area; prints the time, then "scale FILE N" for the 1/N JPEG
//       scale the loader asks for on each file

#include "bench/picture/SyntheticPhoto.h"

#include "authoring/core/CMontarraDoc.h"
#include "authoring/core/MontarraCommands.h"
#include "authoring/shared/AuthoringServices.h"
#include "authoring/views/CMontarraView.h"
#include "authoring/views/ThumbnailEvent.h"
#include "picture/CPicture.h"
#include "picture/core/ScaledJpegDecoder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

long PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

int MakePhotos(const QString& folder, int count, int distinct) {
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/photo%2.jpg").arg(folder).arg(i, 3, 10, QChar('0'));
        if (i >= distinct) {
            const QString source =
                QStringLiteral("%1/photo%2.jpg").arg(folder).arg(i % distinct, 3, 10, QChar('0'));
            if (!QFile::copy(source, path))
                return 1;
            continue;
        }
        // 6000 x 4000, every fifth one a portrait.
        const bool portrait = i % 5 == 4;
        if (!bench::WriteSyntheticJpeg(path, portrait ? 4000 : 6000, portrait ? 6000 : 4000,
                                       static_cast<unsigned>(i)))
            return 1;
    }
    return 0;
}

/// Sees the worker's messages arrive at the view.
class Arrivals : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == authoring::ThumbnailEvent::EventType()) {
            const auto* e = static_cast<authoring::ThumbnailEvent*>(event);
            if (e->kind() == authoring::ThumbnailEvent::Kind::Ready && e->index() >= 0 &&
                firstMs < 0)
                firstMs = clock.nsecsElapsed() / 1e6;
            if (e->kind() == authoring::ThumbnailEvent::Kind::Finished)
                endMs = clock.nsecsElapsed() / 1e6;
        }
        return false;
    }
    QElapsedTimer clock;
    double firstMs = -1;
    double endMs = -1;
};

int RunWorker(const QString& folder) {
    authoring::AuthoringServices services;
    authoring::CMontarraDoc document;
    authoring::CMontarraView view(services, document, [](int) {});
    view.resize(640, 480);
    view.show();
    QCoreApplication::processEvents();

    Arrivals arrivals;
    view.installEventFilter(&arrivals);
    // A 10 ms timer on the window thread: how late does it fire while the
    // worker runs?
    QElapsedTimer tick;
    double worstLateMs = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const double since = tick.nsecsElapsed() / 1e6;
        worstLateMs = std::max(worstLateMs, since - 10);
        tick.restart();
    });

    view.SetThumbnailFolder(folder.toStdString());
    tick.start();
    timer.start();
    arrivals.clock.start();
    view.OnCommand(authoring::command::kThumbnailsOfFolder);
    while (view.IsRunning())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    timer.stop();
    std::printf("thumbnails %d first_ms %.1f total_ms %.1f worst_timer_late_ms %.1f peak_MiB %ld\n",
                view.thumbnails().count(), arrivals.firstMs, arrivals.endMs, worstLateMs,
                PeakMiB());
    return view.thumbnails().count() > 0 ? 0 : 1;
}

/// The scale n/8 the show window's JPEG decoder takes for a picture of
/// `stored` pixels kept at `kept`: the smallest that covers it.
int DctEighths(QSize stored, QSize kept) {
    return picture::JpegScaleEighths(stored.width(), stored.height(),
                                     std::max(kept.width(), kept.height()));
}

int Decode(const QString& folder, int width, int height) {
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    std::map<int, int> denominators;
    std::vector<std::pair<std::string, int>> scales;
    QElapsedTimer clock;
    clock.start();
    int decoded = 0;
    for (const QString& name : names) {
        const std::string path = QDir(folder).filePath(name).toStdString();
        picture::CPicture picture(QSize(width, height));
        if (!picture.Load(path))
            continue;
        ++decoded;
        const QSize stored = QImageReader(QString::fromStdString(path)).size();
        const int denominator = DctEighths(stored, picture.decodedSize());
        ++denominators[denominator];
        scales.emplace_back(path, denominator);
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    std::printf("decoded %d total_ms %.1f", decoded, ms);
    for (const auto& [denominator, count] : denominators)
        std::printf(" scale_%d/8 %d", denominator, count);
    std::printf("\n");
    for (const auto& [path, denominator] : scales)
        std::printf("scale %s %d\n", path.c_str(), denominator);
    return decoded == names.size() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "make-photos") == 0)
        return MakePhotos(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc == 3 && std::strcmp(argv[1], "worker") == 0)
        return RunWorker(QString::fromLocal8Bit(argv[2]));
    if (argc == 5 && std::strcmp(argv[1], "decode") == 0)
        return Decode(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    std::fprintf(stderr, "usage: views_thumbnail_bench make-photos FOLDER COUNT DISTINCT | worker "
                         "FOLDER | decode FOLDER WIDTH HEIGHT\n");
    return 2;
}
