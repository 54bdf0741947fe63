#pragma once
// The engine's info panel on the real info window.

#include "player/core/EngineServices.h"
#include "player/overlay/InfoWindowController.h"

namespace player {

class ShowEngine;

class PlayerInfoPanel final : public InfoPanel {
public:
    PlayerInfoPanel(QWidget* showWindow, const ShowEngine& engine,
                    InfoWindowController::Settings settings, std::function<void(int)> postCommand);

    void Reset() override;
    bool IsOpen() const override { return controller_.IsOpen(); }
    void Open(const std::string& name, const std::string& text) override;
    void Toggle() override;
    void Refresh() override;
    void Close() override;
    void Destroy() override;

    InfoWindowController& Controller() { return controller_; }

private:
    /// The info text of the entry on screen. Found by its index: the path on
    /// screen is spelled as on disk, the list's line as the list has it.
    /// The file whose picture is on screen: the end picture is no entry's.
    const std::string& FileOnScreen() const;
    std::string CurrentInfoText() const;

    const ShowEngine& engine_;
    InfoWindowController controller_;
    /// What the window shows now; a refresh that would change nothing is skipped,
    /// so refreshing after every paint never feeds itself.
    std::string shownFile_;
};

} // namespace player
