#include "player/PlayerInfoPanel.h"

#include "player/core/ShowEngine.h"

namespace player {

PlayerInfoPanel::PlayerInfoPanel(QWidget* showWindow, const ShowEngine& engine,
                                 InfoWindowController::Settings settings,
                                 std::function<void(int)> postCommand)
    : engine_(engine), controller_(showWindow, std::move(settings), std::move(postCommand)) {}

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
    return entry.infoText;
}

void PlayerInfoPanel::Close() {
    controller_.Close();
    shownFile_.clear();
}

void PlayerInfoPanel::Destroy() {
    Close();
}

} // namespace player
