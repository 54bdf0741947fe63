/*
 * Runs one job at a time on a thread of its own. A job either scans a folder and posts the
 * accepted pictures, or walks its sources, adds what the maker returns to the list, and posts
 * Ready per accepted source and Finished last. Starting or destroying the worker stops and joins
 * the earlier thread first.
 */
#include "authoring/views/ThumbnailJob.h"

#include "authoring/core/ThumbnailRules.h"
#include "authoring/views/ThumbnailEvent.h"
#include "authoring/views/ThumbnailList.h"
#include "show/PictureTest.h"

#include <QCoreApplication>

namespace authoring {

ThumbnailWorker::~ThumbnailWorker() {
    RequestStop();
    Wait();
}

void ThumbnailWorker::Start(ThumbnailJob job) {
    RequestStop();
    Wait();
    // The thread holds references to job_ and stop_, so replacing the one and lowering the other
    // must wait for the join.
    job_ = std::move(job);
    stop_.store(false);
    thread_ = std::thread([this] { Run(job_, stop_); });
}

void ThumbnailWorker::Wait() {
    if (thread_.joinable())
        thread_.join();
}

void ThumbnailWorker::Scan(ThumbnailJob& job) {
    std::vector<std::string> found = job.scan();
    std::erase_if(found, [](const std::string& path) { return !show::PictureTest::Accepts(path); });
    QCoreApplication::postEvent(job.view, new ThumbnailEvent(std::move(found), job.id));
}

void ThumbnailWorker::Run(ThumbnailJob& job, const std::atomic<bool>& stop) {
    if (job.scan) {
        Scan(job);
        return;
    }
    ThumbnailList& list = *job.thumbnails;
    const int box = ThumbnailBoxFor(job.pixelRatio);
    for (const std::string& path : job.sources) {
        if (!show::PictureTest::Accepts(path))
            continue;
        QImage bitmap = job.maker(path, job.password, box);
        if (!bitmap.isNull()) {
            // Made at the screen's pixel density, drawn at 88 logical pixels.
            bitmap.setDevicePixelRatio(box == ThumbnailGrid::kBox ? 1.0 : job.pixelRatio);
            list.Add(path, std::move(bitmap));
        }
        // Posted even when no bitmap came, so an index can repeat, or be -1 while the list is
        // empty.
        QCoreApplication::postEvent(
            job.view, new ThumbnailEvent(ThumbnailEvent::Kind::Ready, list.count() - 1, job.id));
        // A full list needs nothing more from the rest of the sources.
        if (stop.load() || list.IsFull())
            break;
    }
    QCoreApplication::postEvent(job.view,
                                new ThumbnailEvent(ThumbnailEvent::Kind::Finished, -1, job.id));
}

} // namespace authoring
