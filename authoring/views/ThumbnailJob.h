#pragma once
// The one background thread that makes thumbnails: it scans the folder, then
// walks the source list in order, appends each thumbnail to the list and
// posts its progress to the view. It touches nothing else, so the window
// stays responsive.

#include "authoring/views/ThumbnailMaker.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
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

    /// Starts `job`; a worker still running is stopped and waited for first.
    void Start(ThumbnailJob job);
    /// The worker ends after the thumbnail it is making.
    void RequestStop() { stop_.store(true); }
    bool StopRequested() const { return stop_.load(); }
    /// Blocks until the thread has ended (at once when none runs).
    void Wait();

private:
    static void Run(ThumbnailJob& job, const std::atomic<bool>& stop);
    static void Scan(ThumbnailJob& job);

    ThumbnailJob job_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace authoring
