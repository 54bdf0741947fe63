/*
 * Loads a picture slot either on a worker through Start or at once in Take, both by way of Load.
 * One future and its segment number are the whole state, and they are touched by the calling
 * thread alone.
 */
#include "publish/video/PictureAhead.h"

#include "picture/ScrambleKey.h"

namespace publish {

PictureAhead::~PictureAhead() {
    // The worker uses this object: it must end first.
    if (pending_.valid())
        pending_.wait();
}

std::unique_ptr<picture::CPictureSlot> PictureAhead::Load(int entry, const std::string& path,
                                                          const std::string& password) const {
    // Decoded no larger than the frame.
    auto slot = std::make_unique<picture::CPictureSlot>(frameSize_);
    // Set before Load, which may need it to read the file.
    slot->picture().SetScrambleText(picture::ScrambleKeyText());
    slot->Load(entry, path, password);
    return slot;
}

void PictureAhead::Start(std::size_t segment, int entry, const std::string& path,
                         const std::string& password) {
    if (pending_.valid() && pendingSegment_ == segment)
        return;
    // A load for another segment that was not taken is waited for and its result dropped, so two
    // never run together.
    if (pending_.valid())
        pending_.wait();
    pendingSegment_ = segment;
    // Path and password are captured by value because the worker can outlast the caller's strings.
    pending_ = std::async(std::launch::async,
                          [this, entry, path, password] { return Load(entry, path, password); });
}

std::unique_ptr<picture::CPictureSlot> PictureAhead::Take(std::size_t segment, int entry,
                                                          const std::string& path,
                                                          const std::string& password) {
    // get() also empties the future, so a second Take for the same segment loads afresh.
    if (pending_.valid() && pendingSegment_ == segment)
        return pending_.get();
    return Load(entry, path, password);
}

} // namespace publish
