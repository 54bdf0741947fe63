#pragma once
// What the media library (libglimm-media.so) offers the programs: the
// process's movie commands and players for sounds. It carries Qt Multimedia
// and GStreamer, so a program loads them with the first sound or video (see
// MediaModule) and a show of pictures never does.
//
// The library is a late part of the program, not a plugin of its own: it
// uses the program's copies of the pieces both sides share (the window
// handles, the notification event, the error texts), which the programs
// export for it.

#include "platform/media/MciCommands.h"
#include "player/sound/core/SoundMedia.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

/// Receives a sound layer's mode notices, from the event loop.
using SoundNoticeSink = std::function<void(const sound::ModeNotice&)>;

/// A sound layer of the media library.
class SoundPlayers : public sound::SoundMedia {
public:
    /// Open players, for tests and diagnostics.
    virtual std::size_t OpenCount() const = 0;
};

class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    /// The process's movie session; its movies are closed before the
    /// application object goes.
    virtual MciCommands& Movies() = 0;
    /// A new sound layer; `sink` hears its notices.
    virtual std::unique_ptr<SoundPlayers> CreateSoundPlayers(SoundNoticeSink sink) = 0;
};

/// The library's one entry point: extern "C" MediaBackend* glimm_media_backend().
inline constexpr const char* kMediaBackendEntry = "glimm_media_backend";
using MediaBackendEntry = MediaBackend* (*)();

} // namespace platform
