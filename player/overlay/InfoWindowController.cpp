/*
 * Creates the info window on demand and destroys it on Close, while savedRect_ outlives each
 * window so that a reopened one returns to its last place. Toggle either closes or goes through
 * Refresh to Open, which also updates the texts of a window already there.
 */
#include "player/overlay/InfoWindowController.h"

#include "kit/QtRect.h"
#include "kit/QtText.h"
#include "player/overlay/core/OverlayRules.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace player {

InfoWindowController::InfoWindowController(QWidget* showWindow, Settings settings,
                                           std::function<void(int)> postCommand)
    : showWindow_(showWindow), settings_(std::move(settings)),
      postCommand_(std::move(postCommand)) {}

InfoWindowController::~InfoWindowController() {
    // The window holds a pointer to savedRect_, so it must go before the members do; the QPointer
    // is already null if the window's parent destroyed it first.
    delete window_.data();
}

void InfoWindowController::Open(const std::string& name, const std::string& infoText) {
    if (!window_) {
        window_ = new InfoTextWindow(showWindow_, settings_.background, &savedRect_, postCommand_,
                                     settings_.closeCommand);
        if (savedRect_.isEmpty()) {
            const QPoint corner = showWindow_ ? showWindow_->frameGeometry().topLeft() : QPoint();
            savedRect_ = kit::ToQRect(
                DefaultInfoRect(corner.x(), corner.y(), settings_.infoWidth, settings_.infoHeight));
        }
        QScreen* screen = showWindow_ && showWindow_->screen() ? showWindow_->screen()
                                                               : QGuiApplication::primaryScreen();
        // The desktop rule works on a copy, so savedRect_ keeps the unadjusted rectangle until the
        // window closes.
        ScreenRect placed = kit::FromQRect(savedRect_);
        if (screen)
            placed = ApplyDesktopRule(placed, kit::FromQRect(screen->availableGeometry()));
        // A rectangle wider than the desktop that starts at or past its right edge comes back
        // without a positive width and is not applied.
        if (placed.Width() > 0)
            window_->setGeometry(kit::ToQRect(placed));
    }
    window_->show();
    window_->SetTexts(kit::FromShowText(name), kit::FromShowText(InfoTextForDisplay(infoText)));
    open_ = true;
    if (showWindow_)
        showWindow_->activateWindow();
}

void InfoWindowController::Refresh(const std::string& currentFile, const std::string& infoText) {
    if (currentFile.empty() || currentFile.find("RESSOURCE:") != std::string::npos)
        return;
    Open(InfoWindowName(currentFile), infoText);
}

void InfoWindowController::Close() {
    if (window_) {
        // Must be read before the delete, which also nulls window_ and so makes the next Open
        // build a new window.
        savedRect_ = window_->geometry();
        delete window_.data();
    }
    open_ = false;
}

void InfoWindowController::Toggle(const std::string& currentFile, const std::string& infoText) {
    if (open_)
        Close();
    else
        Refresh(currentFile, infoText);
}

} // namespace player
