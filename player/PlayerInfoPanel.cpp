#include "player/PlayerInfoPanel.h"

#include "player/PictureCaptions.h"
#include "player/core/ShowEngine.h"

namespace player {

PlayerInfoPanel::PlayerInfoPanel(QWidget* showWindow, const ShowEngine& engine,
                                 InfoWindowController::Settings settings,
                                 std::function<void(int)> postCommand, PictureCaptions* captions)
    : engine_(engine), captions_(captions),
      controller_(showWindow, std::move(settings), std::move(postCommand)) {
    if (captions_) {
        QObject::connect(captions_, &PictureCaptions::captionRead, captions_,
                         [this](const QString& path) { OnCaptionRead(path.toStdString()); });
    }
}

void PlayerInfoPanel::Reset() {
    controller_.Close();
    shownFile_.clear();
}

void PlayerInfoPanel::Open(const std::string& name, const std::string& text) {
    controller_.Open(name, text);
    shownFile_.clear();
}

void PlayerInfoPanel::Toggle() {
    const bool wasOpen = controller_.IsOpen();
    controller_.Toggle(engine_.CurrentFile(), CurrentInfoText());
    shownFile_ = !wasOpen && controller_.IsOpen() ? engine_.CurrentFile() : std::string();
}

void PlayerInfoPanel::Refresh() {
    const std::string& current = engine_.CurrentFile();
    if (controller_.IsOpen() && current == shownFile_)
        return;
    controller_.Refresh(current, CurrentInfoText());
    if (controller_.IsOpen() && !current.empty() && current.find("RESSOURCE:") == std::string::npos)
        shownFile_ = current;
}

std::string PlayerInfoPanel::CurrentInfoText() const {
    show::PlayEntry entry;
    if (!engine_.List().EntryAt(engine_.CurrentIndex() - 1, entry))
        return {};
    if (!entry.infoText.empty() || !captions_)
        return entry.infoText;
    return captions_->Caption(engine_.CurrentFile(), engine_.Password()).value_or(std::string());
}

void PlayerInfoPanel::OnCaptionRead(const std::string& path) {
    // Shown only while its picture is on screen and the window is open.
    if (!controller_.IsOpen() || path != engine_.CurrentFile())
        return;
    shownFile_.clear();
    Refresh();
}

void PlayerInfoPanel::Close() {
    controller_.Close();
    shownFile_.clear();
}

void PlayerInfoPanel::Destroy() {
    Close();
}

} // namespace player
