// The entry point of the media library: Qt Multimedia under the interfaces
// of MediaBackend.h.

#include "platform/media/MciSession.h"
#include "platform/sound/QtSoundMedia.h"

namespace platform {
namespace {

class QtMediaBackend final : public MediaBackend {
public:
    MciCommands& Movies() override { return MciSession::Process(); }
    std::unique_ptr<SoundPlayers> CreateSoundPlayers(SoundNoticeSink sink) override {
        return std::make_unique<QtSoundMedia>(std::move(sink));
    }
};

} // namespace
} // namespace platform

extern "C" __attribute__((visibility("default"))) platform::MediaBackend* glimm_media_backend() {
    static platform::QtMediaBackend backend;
    return &backend;
}
