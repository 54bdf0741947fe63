#include "publish/video/PictureAhead.h"

#include "picture/ScrambleKey.h"
#include "picture/core/PictureWorker.h"

namespace publish {

PictureAhead::~PictureAhead() {
    // The work owns all it uses; a decode not yet started is dropped.
    if (ticket_ != 0)
        picture::PictureWorker::Shared().Cancel(ticket_);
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
    if (pending_.valid() && pendingSegment_ == segment)
        return;
    if (pending_.valid())
        pending_.wait();
    pendingSegment_ = segment;
    auto promise = std::make_shared<std::promise<std::unique_ptr<picture::CPictureSlot>>>();
    pending_ = promise->get_future();
    ticket_ = picture::PictureWorker::Shared().Submit(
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
    if (pending_.valid() && pendingSegment_ == segment)
        return pending_.get();
    return Load(frameSize_, entry, path, password);
}

} // namespace publish
