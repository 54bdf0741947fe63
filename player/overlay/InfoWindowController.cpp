#include "player/overlay/InfoWindowController.h"

#include "kit/QtText.h"
#include "player/overlay/core/OverlayRules.h"
#include "show/PlayList.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace player {
namespace {

ScreenRect ToScreen(const QRect& r) {
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

QRect ToQt(const ScreenRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

} // namespace

InfoWindowController::InfoWindowController(QWidget* showWindow, Settings settings,
                                           std::function<void(int)> postCommand)
    : showWindow_(showWindow), settings_(std::move(settings)),
      postCommand_(std::move(postCommand)) {}

InfoWindowController::~InfoWindowController() {
    delete window_.data();
}

void InfoWindowController::Open(const std::string& name, const std::string& infoText) {
    if (!window_) {
        window_ = new InfoTextWindow(showWindow_, settings_.background, &savedRect_, postCommand_,
                                     settings_.closeCommand);
        if (savedRect_.isEmpty()) {
            const QPoint corner = showWindow_ ? showWindow_->frameGeometry().topLeft() : QPoint();
            savedRect_ = ToQt(
                DefaultInfoRect(corner.x(), corner.y(), settings_.infoWidth, settings_.infoHeight));
        }
        QScreen* screen = showWindow_ && showWindow_->screen() ? showWindow_->screen()
                                                               : QGuiApplication::primaryScreen();
        ScreenRect placed = ToScreen(savedRect_);
        if (screen)
            placed = ApplyDesktopRule(placed, ToScreen(screen->availableGeometry()));
        if (placed.Width() > 0)
            window_->setGeometry(ToQt(placed));
    }
    window_->show();
    window_->SetTexts(kit::FromShowText(name), kit::FromShowText(InfoTextForDisplay(infoText)));
    open_ = true;
    if (showWindow_)
        showWindow_->activateWindow();
}

void InfoWindowController::Refresh(const std::string& currentFile, const show::PlayList& list) {
    if (currentFile.empty() || currentFile.find("RESSOURCE:") != std::string::npos)
        return;
    std::string info;
    std::string line;
    const int index = list.IndexOf(currentFile, line);
    if (index >= 0 && line.rfind(currentFile, 0) == 0)
        show::PlayList::InfoTextOf(line, info);
    Open(InfoWindowName(currentFile), info);
}

void InfoWindowController::Close() {
    if (window_) {
        savedRect_ = window_->geometry();
        delete window_.data();
    }
    open_ = false;
}

void InfoWindowController::Toggle(const std::string& currentFile, const show::PlayList& list) {
    if (open_)
        Close();
    else
        Refresh(currentFile, list);
}

} // namespace player
