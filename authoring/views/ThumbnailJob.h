#pragma once
// Thumbnails made on the picture worker, on every core: the folder is
// scanned there, then the sources are made a few per core at a time and
// placed in the list in source order as each one and all before it are
// ready, each placing posted to the view. It touches nothing else, so the
// window stays responsive.

#include "authoring/views/ThumbnailMaker.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QObject;

namespace authoring {

class ThumbnailList;

/// What the worker gets.
struct ThumbnailJob {
    std::vector<std::string> sources; ///< full paths, in order
    /// When set, the worker only runs this (a folder scan, which may meet
    /// 100,000 names) and hands the pictures it found back in a Scanned event.
    std::function<std::vector<std::string>()> scan;
    ThumbnailList* thumbnails = nullptr;
    QObject* view = nullptr; ///< receives the ThumbnailEvents
    std::string password;    ///< for protected pictures
    ThumbnailMaker maker = MakeThumbnail;
    double pixelRatio = 1.0; ///< of the screen the thumbnails are drawn on
    int id = 0;              ///< carried by every event of this job
};

class ThumbnailWorker {
public:
    ThumbnailWorker() = default;
    ~ThumbnailWorker();
    ThumbnailWorker(const ThumbnailWorker&) = delete;
    ThumbnailWorker& operator=(const ThumbnailWorker&) = delete;

    /// Starts `job`; one still running is stopped and waited for first.
    void Start(ThumbnailJob job);
    /// Thumbnails not yet started are dropped; the ones being made end.
    void RequestStop();
    bool StopRequested() const { return stop_.load(); }
    /// Blocks until nothing of the job runs any more (at once when none runs).
    void Wait();

    /// One job's state, shared with its work on the picture worker.
    struct Run;
    /// Reports the end once nothing is asked for and no maker runs; the
    /// caller holds the run's mutex (the last maker of a stopped run calls it).
    static void Finish(Run& run);

private:
    /// With the run's lock held: asks the pool for more while few are under way.
    static void Feed(const std::shared_ptr<Run>& run, std::unique_lock<std::mutex>& lock);
    /// A thumbnail came from the pool: placed in order with those before it.
    static void Made(const std::shared_ptr<Run>& run, std::size_t at, QImage bitmap);
    std::shared_ptr<Run> run_;
    std::atomic<bool> stop_{false};
};

} // namespace authoring
