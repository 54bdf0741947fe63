#pragma once
// The engine's info panel on the real info window.

#include "player/core/EngineServices.h"
#include "player/overlay/InfoWindowController.h"

namespace player {

class PictureCaptions;
class ShowEngine;

class PlayerInfoPanel final : public InfoPanel {
public:
    /// `captions` (may be null) gives the text of entries without an info text.
    PlayerInfoPanel(QWidget* showWindow, const ShowEngine& engine,
                    InfoWindowController::Settings settings, std::function<void(int)> postCommand,
                    PictureCaptions* captions = nullptr);

    void Reset() override;
    bool IsOpen() const override { return controller_.IsOpen(); }
    void Open(const std::string& name, const std::string& text) override;
    void Toggle() override;
    void Refresh() override;
    void Close() override;
    void Destroy() override;

    InfoWindowController& Controller() { return controller_; }

private:
    /// The info text of the picture on screen: its list line's text, else the
    /// caption stored in the picture once it has been read.
    std::string CurrentInfoText() const;
    /// The [INFO] text of the list line that names `current`.
    std::string ListedInfoText(const std::string& current) const;
    /// The file whose picture is on screen: the end picture is no entry's.
    const std::string& FileOnScreen() const;
    void OnCaptionRead(const std::string& path);

    const ShowEngine& engine_;
    PictureCaptions* captions_;
    InfoWindowController controller_;
    /// What the window shows now; a refresh that would change nothing is skipped,
    /// so refreshing after every paint never feeds itself.
    std::string shownFile_;
};

} // namespace player
