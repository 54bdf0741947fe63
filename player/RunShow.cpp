/*
 * Runs a show around a modal window. RunShow puts the engine and a host on its stack and passes
 * both to RunShowSteps; the host's overrides supply the loading window, the geometry and the show
 * window. The host keeps a reference to the options, so they must stay alive for the whole run.
 */
#include "player/RunShow.h"

#include "kit/QtMessages.h"
#include "kit/QtRect.h"
#include "player/CommandEvent.h"
#include "player/LoadingWindow.h"
#include "player/core/ShowRun.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace player {

namespace {

class QtRunHost final : public ShowRunHost {
public:
    explicit QtRunHost(const RunShowOptions& options) : options_(options) {}

    void ShowLoadingWindow() override {
        loading_ = std::make_unique<LoadingWindow>(options_.mainWindow);
        loading_->show();
        // show leaves the drawing to the event loop; repaint draws now, even if loading keeps that
        // loop waiting.
        loading_->repaint();
    }
    void CloseLoadingWindow() override { loading_.reset(); }
    void ApplyGeometry(show::CShowParam& settings) override {
        QRect desktop = options_.parts.desktop;
        if (desktop.isEmpty()) {
            const QScreen* screen = QGuiApplication::primaryScreen();
            desktop = screen ? screen->geometry() : QRect(0, 0, 640, 480);
        }
        ComputeWindowRect(settings, kit::FromQRect(desktop));
    }
    void RunWindow(ShowEngine& engine) override {
        // A copy, so that the main window can be filled in without changing the caller's options.
        PlayerWindowParts parts = options_.parts;
        parts.mainWindow = options_.mainWindow;
        PlayerWindow window(engine, *engine.Settings(), parts, options_.mainWindow);
        if (options_.onWindow)
            options_.onWindow(window);
        // Blocks until the show closes. The window is then destroyed on return, while the engine
        // it refers to still exists.
        window.exec();
    }
    void PostApplicationExit() override {
        if (options_.exitApplication)
            options_.exitApplication();
        else if (options_.mainWindow)
            QCoreApplication::postEvent(options_.mainWindow, new CommandEvent(cmd::kAppExit));
    }

private:
    const RunShowOptions& options_;
    std::unique_ptr<LoadingWindow> loading_;
};

} // namespace

void RunShow(show::CShowParam& settings, const std::string& showFolder, bool exitAfterShow,
             const RunShowOptions& options) {
    kit::QtMessages ownMessages(options.mainWindow);
    kit::Messages& messages = options.parts.messages ? *options.parts.messages : ownMessages;
    ShowEngine engine(options.program);
    QtRunHost host(options);
    RunShowSteps(settings, showFolder, exitAfterShow, engine, host, messages);
}

} // namespace player
