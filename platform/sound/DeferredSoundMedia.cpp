/*
 * Passes sound calls on to the media library's players, which the first Open tries to create. If
 * none come, handles are numbered here and Play answers with a queued failed stop. Only Open
 * triggers loading; the other calls just test players_.
 */
#include "platform/sound/DeferredSoundMedia.h"

#include "platform/media/MediaModule.h"

namespace platform {

DeferredSoundMedia::DeferredSoundMedia(QObject* parent) : QObject(parent) {}

DeferredSoundMedia::~DeferredSoundMedia() = default;

bool DeferredSoundMedia::Ready() {
    if (!asked_) {
        // Set before the attempt, so a failure is final: handles numbered here never meet real
        // players later.
        asked_ = true;
        if (MediaBackend* backend = MediaModule::Backend()) {
            players_ = backend->CreateSoundPlayers([this](const sound::ModeNotice& notice) {
                emit modeNotice(notice.handle, notice.mode, notice.failed);
            });
        }
    }
    return players_ != nullptr;
}

sound::MediaHandle DeferredSoundMedia::Open(const std::string& file) {
    if (Ready())
        return players_->Open(file);
    // Counts from 1, so 0 is never handed out here.
    const sound::MediaHandle handle = ++lastHandle_;
    unplayable_[handle] = false;
    return handle;
}

void DeferredSoundMedia::Play(sound::MediaHandle handle) {
    if (players_) {
        players_->Play(handle);
        return;
    }
    if (!unplayable_.count(handle))
        return;
    QMetaObject::invokeMethod(
        this,
        [this, handle] {
            // Reported once, and not at all once closed.
            const auto it = unplayable_.find(handle);
            if (it == unplayable_.end() || it->second)
                return;
            // Marked before the emit, since a slot may call Close and erase this entry. Of two
            // Plays queued together, the second finds true and stays silent.
            it->second = true;
            emit modeNotice(handle, sound::kModeStop, true);
        },
        Qt::QueuedConnection);
}

void DeferredSoundMedia::Pause(sound::MediaHandle handle) {
    if (players_)
        players_->Pause(handle);
}

void DeferredSoundMedia::Resume(sound::MediaHandle handle) {
    if (players_)
        players_->Resume(handle);
    else
        Play(handle);
}

void DeferredSoundMedia::Close(sound::MediaHandle handle) {
    // A failed stop still queued then finds no entry.
    if (players_)
        players_->Close(handle);
    else
        unplayable_.erase(handle);
}

std::size_t DeferredSoundMedia::OpenCount() const {
    return players_ ? players_->OpenCount() : unplayable_.size();
}

} // namespace platform
