/*
 * Joins the sound rules to the media player and to Qt. Calls from the window are handed to rules_,
 * media notices reach it through OnModeNotice, and it answers through the private host methods,
 * which become signals.
 */
#include "player/sound/ShowSoundPlayer.h"

#include "platform/sound/DeferredSoundMedia.h"

namespace sound {

ShowSoundPlayer::ShowSoundPlayer(kit::Messages& messages, kit::Program program, QObject* parent)
    : QObject(parent), media_(new platform::DeferredSoundMedia(this)),
      rules_(std::make_unique<ShowSound>(*media_, static_cast<ShowSoundHost&>(*this), messages,
                                         kit::StringTable(program).Text(202))) {
    connect(media_, &platform::DeferredSoundMedia::modeNotice, this,
            [this](quint64 handle, int mode, bool failed) {
                rules_->OnModeNotice({handle, mode, failed});
            });
}

ShowSoundPlayer::~ShowSoundPlayer() {
    // Closes while media_ and the host methods still exist, since rules_ holds references to both;
    // media_ goes last, as a child deleted by the QObject base.
    rules_->Close();
}

int ShowSoundPlayer::ImageSoundEndedCommand(kit::Program program) {
    return program == kit::Program::Montarra ? 110 : 102;
}

void ShowSoundPlayer::Configure(const show::CShowParam& settings, const kit::ShowPlace& place) {
    // An empty file name is passed on empty, not resolved against the show's folder, so the rules
    // can tell that no background sound is set.
    rules_->Configure({settings.bgsFile.empty() ? std::string() : place.Resolve(settings.bgsFile),
                       settings.bgsRepeat != 0, settings.bgsMute != 0, settings.showError != 0});
}

void ShowSoundPlayer::StartPictureSound(const std::string& picturePath,
                                        const show::PlayEntry* entry) {
    rules_->StartPictureSound(picturePath, entry);
}

void ShowSoundPlayer::StopImageSound() {
    rules_->StopImageSound();
}

void ShowSoundPlayer::OnImageSoundEnded() {
    rules_->OnImageSoundEnded();
}

void ShowSoundPlayer::Close() {
    rules_->Close();
}

void ShowSoundPlayer::SetAdvanceAllowed(bool allowed) {
    emit advanceAllowedChanged(allowed);
}

void ShowSoundPlayer::PostImageSoundEnded() {
    emit imageSoundEnded();
}

} // namespace sound
