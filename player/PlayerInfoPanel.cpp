#include "player/PlayerInfoPanel.h"

#include "kit/core/ShowPath.h"
#include "picture/core/BuiltInPicturePath.h"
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
    controller_.Toggle(FileOnScreen(), CurrentInfoText());
    shownFile_ = !wasOpen && controller_.IsOpen() ? FileOnScreen() : std::string();
}

void PlayerInfoPanel::Refresh() {
    const std::string& current = FileOnScreen();
    if (controller_.IsOpen() && current == shownFile_)
        return;
    controller_.Refresh(current, CurrentInfoText());
    if (controller_.IsOpen() && !current.empty() &&
        current.find(picture::kBuiltInPicturePrefix) == std::string::npos)
        shownFile_ = current;
}

const std::string& PlayerInfoPanel::FileOnScreen() const {
    return engine_.ShowingEndPicture() ? engine_.CurrentSlot()->Path() : engine_.CurrentFile();
}

std::string PlayerInfoPanel::CurrentInfoText() const {
    // By the file on screen, not by the index: after a failed load the index
    // has moved on while the picture has not, and the end picture is no entry.
    const std::string& current = FileOnScreen();
    if (current.empty() || current.find(picture::kBuiltInPicturePrefix) != std::string::npos)
        return {};
    const std::string text = ListedInfoText(current);
    if (!text.empty() || !captions_)
        return text;
    return captions_->Caption(current, engine_.Password()).value_or(std::string());
}

std::string PlayerInfoPanel::ListedInfoText(const std::string& current) const {
    const show::PlayList& list = engine_.List();
    std::string line, path, text;
    // Names as listed first; the names as found on disk (another letter case)
    // only when none matches, as that costs a look at the disk per entry.
    for (const bool onDisk : {false, true}) {
        for (int i = 0; i < list.GetCount(); ++i) {
            if (!list.GetLine(i, line) || !show::PlayList::PicturePathOf(line, path))
                continue;
            if ((onDisk ? engine_.Place().Resolve(path) : path) == current) {
                show::PlayList::InfoTextOf(line, text);
                return text;
            }
        }
    }
    return {};
}

void PlayerInfoPanel::OnCaptionRead(const std::string& path) {
    // Shown only while its picture is on screen and the window is open.
    if (!controller_.IsOpen() || path != FileOnScreen())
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
