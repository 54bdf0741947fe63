/*
 * Each picture comes from the same Load, run either as a job on the shared worker or directly in
 * Take. Start files the job's future and ticket under the segment number; Take hands the slot over
 * and removes that entry, which makes room for another Start. The job works on its own copies and
 * never on the map.
 */
#include "publish/video/PictureAhead.h"

#include "picture/ScrambleKey.h"
#include "picture/core/PictureWorker.h"

namespace publish {

PictureAhead::~PictureAhead() {
    // The work owns all it uses; a decode not yet started is dropped.
    for (auto& [segment, pending] : pending_)
        picture::PictureWorker::Shared().Cancel(pending.ticket);
}

std::unique_ptr<picture::CPictureSlot> PictureAhead::Load(QSize frameSize, int entry,
                                                          const std::string& path,
                                                          const std::string& password) {
    // Decoded no larger than the frame.
    auto slot = std::make_unique<picture::CPictureSlot>(frameSize);
    slot->picture().SetScrambleText(picture::ScrambleKeyText());
    slot->Load(entry, path, password);
    return slot;
}

void PictureAhead::Start(std::size_t segment, int entry, const std::string& path,
                         const std::string& password) {
    // A refused request is not an error: Take loads that segment itself when its turn comes.
    if (pending_.count(segment) || static_cast<int>(pending_.size()) >= depth_)
        return;
    // A promise cannot be copied; sharing it lets the lambda be copied and keeps it alive until
    // the job has run.
    auto promise = std::make_shared<std::promise<std::unique_ptr<picture::CPictureSlot>>>();
    Decode& pending = pending_[segment];
    pending.picture = promise->get_future();
    pending.ticket = picture::PictureWorker::Shared().Submit(
        picture::PicturePriority::Publishing, {},
        [promise, frameSize = frameSize_, entry, path,
         password](const std::atomic<bool>&) -> picture::PictureWorker::Result {
            promise->set_value(Load(frameSize, entry, path, password));
            return {};
        },
        {});
}

std::unique_ptr<picture::CPictureSlot> PictureAhead::Take(std::size_t segment, int entry,
                                                          const std::string& path,
                                                          const std::string& password) {
    // A segment skipped (a seek, a video between) gives its memory back now.
    for (auto it = pending_.begin(); it != pending_.end() && it->first < segment;) {
        // The map is ordered by segment, so the loop can stop at the first one not earlier.
        picture::PictureWorker::Shared().Cancel(it->second.ticket);
        it = pending_.erase(it);
    }
    if (const auto it = pending_.find(segment); it != pending_.end()) {
        // Waits here if the worker is still decoding.
        std::unique_ptr<picture::CPictureSlot> picture = it->second.picture.get();
        pending_.erase(it);
        return picture;
    }
    return Load(frameSize_, entry, path, password);
}

} // namespace publish
