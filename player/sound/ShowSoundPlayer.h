#pragma once
// The show sound of one PlayerWindow: the picture sound rules (ShowSound) on
// the media library's sound players (loaded with the first sound), with the
// window's side of the conversation as plain calls and signals. Wiring, all
// on the window thread:
//
//   construct with the window as parent, then Configure(settings) on window start
//   StartPictureSound(path, &entry)   from ShowCurrent, for every entry shown
//   advanceAllowedChanged(bool)       -> the engine's advance-allowed flag
//   imageSoundEnded()                 -> post the window's command
//                                        ImageSoundEndedCommand(program) (102 / 110)
//                                        to itself; its handler calls OnImageSoundEnded()
//   StopImageSound()                  where the engine stops image sounds
//   Close()                           when the window closes (the destructor does it too)
//
// Media notices are handled from the event loop, so none of the signals is
// emitted from inside a call into this class except advanceAllowedChanged,
// which follows StartPictureSound / StopImageSound / OnImageSoundEnded directly.

#include "kit/core/Messages.h"
#include "kit/core/ShowPlace.h"
#include "kit/core/StringTable.h"
#include "player/sound/core/ShowSound.h"
#include "show/CShowParam.h"

#include <QObject>

#include <memory>

namespace platform {
class DeferredSoundMedia;
}

namespace sound {

class ShowSoundPlayer final : public QObject, private ShowSoundHost {
    Q_OBJECT

public:
    ShowSoundPlayer(kit::Messages& messages, kit::Program program, QObject* parent = nullptr);
    ~ShowSoundPlayer() override;

    /// The command number the window posts to itself when an image sound ended.
    static int ImageSoundEndedCommand(kit::Program program);

    /// Reads BGS_FILE, BGS_REPEAT, BGS_MUTE and SHOWERROR; called on window start.
    /// The background sound is found from the show's folder.
    void Configure(const show::CShowParam& settings, const kit::ShowPlace& place);
    void StartPictureSound(const std::string& picturePath, const show::PlayEntry* entry);
    void StopImageSound();
    void OnImageSoundEnded();
    void Close();

    bool AdvanceAllowed() const { return rules_->AdvanceAllowed(); }
    const ShowSound& Rules() const { return *rules_; }
    const platform::DeferredSoundMedia& Media() const { return *media_; }

signals:
    void advanceAllowedChanged(bool allowed);
    void imageSoundEnded();

private:
    void SetAdvanceAllowed(bool allowed) override;
    void PostImageSoundEnded() override;

    platform::DeferredSoundMedia* media_;
    std::unique_ptr<ShowSound> rules_;
};

} // namespace sound
