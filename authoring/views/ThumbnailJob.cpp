#include "authoring/views/ThumbnailJob.h"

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
    job_ = std::move(job);
    stop_.store(false);
    thread_ = std::thread([this] { Run(job_, stop_); });
}

void ThumbnailWorker::Wait() {
    if (thread_.joinable())
        thread_.join();
}

void ThumbnailWorker::Run(const ThumbnailJob& job, const std::atomic<bool>& stop) {
    ThumbnailList& list = *job.thumbnails;
    for (const std::string& path : job.sources) {
        if (!show::PictureTest::Accepts(path))
            continue;
        if (!list.IsFull()) {
            QImage bitmap = job.maker(path, job.password);
            if (!bitmap.isNull())
                list.Add(path, std::move(bitmap));
        }
        QCoreApplication::postEvent(
            job.view, new ThumbnailEvent(ThumbnailEvent::Kind::Ready, list.count() - 1, job.id));
        if (stop.load())
            break;
    }
    QCoreApplication::postEvent(job.view,
                                new ThumbnailEvent(ThumbnailEvent::Kind::Finished, -1, job.id));
}

} // namespace authoring
