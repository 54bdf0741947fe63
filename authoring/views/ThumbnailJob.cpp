#include "authoring/views/ThumbnailJob.h"

#include "authoring/core/ThumbnailRules.h"
#include "authoring/views/ThumbnailEvent.h"
#include "authoring/views/ThumbnailList.h"
#include "picture/core/PictureWorker.h"
#include "show/PictureTest.h"

#include <QCoreApplication>

#include <map>
#include <optional>
#include <thread>

namespace authoring {

/// One job's state, shared with the callbacks it has on the pool.
struct ThumbnailWorker::Run {
    ThumbnailJob job;
    int box = ThumbnailGrid::kBox;
    std::vector<std::string> sources; ///< the accepted ones, in order
    std::mutex mutex;
    std::condition_variable settled;
    /// Made and not yet placed, by source position.
    std::map<std::size_t, QImage> made;
    std::size_t nextToAsk = 0;
    std::size_t nextToPlace = 0;
    /// Pool tickets of thumbnails asked for and not yet come.
    std::map<std::size_t, std::uint64_t> asked;
    bool stopped = false;
    bool finished = false;
    /// Makers running now, cancelled or not: the job's maker and the
    /// objects it reaches must outlive them.
    int making = 0;
};

namespace {

/// Counts a maker while it runs.
struct Making {
    explicit Making(ThumbnailWorker::Run& run) : run(run) {
        std::lock_guard lock(run.mutex);
        ++run.making;
    }
    ~Making() {
        std::lock_guard lock(run.mutex);
        --run.making;
        // A stopped list whose last cancelled maker ends here has its end now.
        if (run.stopped && !run.job.scan)
            ThumbnailWorker::Finish(run);
        run.settled.notify_all();
    }
    ThumbnailWorker::Run& run;
};

} // namespace

namespace {

/// A few per core under way: enough to keep every core busy, few enough that
/// stopping drops the rest at once and a list of 100,000 costs no memory.
std::size_t InFlightLimit() {
    return std::max(4u, 4 * std::thread::hardware_concurrency());
}

} // namespace

ThumbnailWorker::~ThumbnailWorker() {
    RequestStop();
    Wait();
}

void ThumbnailWorker::Start(ThumbnailJob job) {
    RequestStop();
    Wait();
    stop_.store(false);
    auto run = std::make_shared<Run>();
    run->job = std::move(job);
    run_ = run;
    picture::PictureWorker& pool = picture::PictureWorker::Shared();
    if (run->job.scan) {
        std::lock_guard lock(run->mutex);
        run->asked[0] = pool.Submit(
            picture::PicturePriority::Thumbnail, {},
            [run](const std::atomic<bool>&) -> picture::PictureWorker::Result {
                const Making making(*run);
                std::vector<std::string> found = run->job.scan();
                std::erase_if(found, [](const std::string& path) {
                    return !show::PictureTest::Accepts(path);
                });
                QCoreApplication::postEvent(run->job.view,
                                            new ThumbnailEvent(std::move(found), run->job.id));
                return {};
            },
            [run](const picture::PictureWorker::Result&) {
                std::unique_lock lock(run->mutex);
                run->asked.clear();
                run->finished = true;
                run->settled.notify_all();
            });
        return;
    }
    run->box = ThumbnailBoxFor(run->job.pixelRatio);
    for (const std::string& path : run->job.sources)
        if (show::PictureTest::Accepts(path))
            run->sources.push_back(path);
    std::unique_lock lock(run->mutex);
    Feed(run, lock);
}

void ThumbnailWorker::Feed(const std::shared_ptr<Run>& run, std::unique_lock<std::mutex>& lock) {
    (void)lock;
    picture::PictureWorker& pool = picture::PictureWorker::Shared();
    // No more under way than the list has cells left: a full list asks for
    // no thumbnail it cannot show.
    const std::size_t cellsLeft = static_cast<std::size_t>(
        std::max(0, ThumbnailList::kCapacity - run->job.thumbnails->count()));
    while (!run->stopped && run->nextToAsk < run->sources.size() &&
           run->asked.size() + run->made.size() < std::min(InFlightLimit(), cellsLeft)) {
        const std::size_t at = run->nextToAsk++;
        const std::string& path = run->sources[at];
        picture::PictureKey key{path, run->box, run->box, run->job.password, "thumbnail"};
        run->asked[at] = pool.Submit(
            picture::PicturePriority::Thumbnail, std::move(key),
            [run, path](const std::atomic<bool>& cancelled) -> picture::PictureWorker::Result {
                const Making making(*run);
                if (cancelled.load())
                    return {};
                return std::make_shared<QImage>(run->job.maker(path, run->job.password, run->box));
            },
            [run, at](const picture::PictureWorker::Result& result) {
                const auto bitmap = std::static_pointer_cast<const QImage>(result);
                Made(run, at, bitmap ? *bitmap : QImage());
            });
    }
    if (run->nextToPlace == run->sources.size() || (run->stopped && run->asked.empty()))
        Finish(*run);
}

void ThumbnailWorker::Made(const std::shared_ptr<Run>& run, std::size_t at, QImage bitmap) {
    std::unique_lock lock(run->mutex);
    run->asked.erase(at);
    if (run->stopped) {
        Finish(*run);
        return;
    }
    run->made[at] = std::move(bitmap);
    ThumbnailList& list = *run->job.thumbnails;
    while (!run->made.empty() && run->made.begin()->first == run->nextToPlace) {
        QImage ready = std::move(run->made.begin()->second);
        run->made.erase(run->made.begin());
        const std::string& path = run->sources[run->nextToPlace++];
        if (!ready.isNull()) {
            // Made at the screen's pixel density, drawn at 88 logical pixels.
            ready.setDevicePixelRatio(run->box == ThumbnailGrid::kBox ? 1.0 : run->job.pixelRatio);
            list.Add(path, std::move(ready));
        }
        QCoreApplication::postEvent(
            run->job.view,
            new ThumbnailEvent(ThumbnailEvent::Kind::Ready, list.count() - 1, run->job.id));
        // A full list needs nothing more from the rest of the sources.
        if (list.IsFull()) {
            run->stopped = true;
            break;
        }
    }
    if (run->stopped) {
        // The rest is dropped by the window thread's RequestStop or here,
        // once the ones under way have come.
        run->nextToAsk = run->sources.size();
        run->made.clear();
    }
    Feed(run, lock);
}

void ThumbnailWorker::Finish(Run& run) {
    if (run.finished)
        return;
    // A stopped list still waits for what is under way: thumbnails asked for,
    // and makers already running whose thumbnail nobody wants any more.
    if (!run.asked.empty() || run.making != 0)
        return;
    run.finished = true;
    QCoreApplication::postEvent(run.job.view,
                                new ThumbnailEvent(ThumbnailEvent::Kind::Finished, -1, run.job.id));
    run.settled.notify_all();
}

void ThumbnailWorker::RequestStop() {
    stop_.store(true);
    const std::shared_ptr<Run> run = run_;
    if (!run)
        return;
    std::vector<std::uint64_t> tickets;
    {
        std::lock_guard lock(run->mutex);
        run->stopped = true;
        for (const auto& [at, ticket] : run->asked)
            tickets.push_back(ticket);
    }
    // Outside the lock: a cancel waits for a callback that takes it.
    for (const std::uint64_t ticket : tickets)
        picture::PictureWorker::Shared().Cancel(ticket);
    std::unique_lock lock(run->mutex);
    for (const std::uint64_t ticket : tickets)
        std::erase_if(run->asked, [ticket](const auto& entry) { return entry.second == ticket; });
    if (!run->job.scan)
        Finish(*run);
    else if (run->asked.empty())
        run->finished = true;
    run->settled.notify_all();
}

void ThumbnailWorker::Wait() {
    const std::shared_ptr<Run> run = run_;
    if (!run)
        return;
    std::unique_lock lock(run->mutex);
    run->settled.wait(lock, [&] { return run->finished && run->making == 0; });
    lock.unlock();
    run_.reset();
}

} // namespace authoring
