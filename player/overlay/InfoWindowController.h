#pragma once
// Opens, refreshes and closes the show window's info window and keeps its
// rectangle for the rest of the show.

#include "player/overlay/InfoTextWindow.h"

#include <QPointer>
#include <functional>
#include <string>

namespace show {
class PlayList;
}

namespace player {

class InfoWindowController {
public:
    struct Settings {
        int infoWidth = 340;
        int infoHeight = 100;
        QColor background;
        int closeCommand = 105; ///< 113 in the authoring copy
    };

    /// `postCommand` posts a command number to the show window.
    InfoWindowController(QWidget* showWindow, Settings settings,
                         std::function<void(int)> postCommand);
    ~InfoWindowController();

    /// Creates the window when needed, places it, shows the texts and gives the focus back.
    void Open(const std::string& name, const std::string& infoText);
    /// Name and info text of `currentFile` from the play list; nothing for an
    /// empty path or a built-in picture.
    void Refresh(const std::string& currentFile, const show::PlayList& list);
    /// Remembers the rectangle and destroys the window.
    void Close();
    void Toggle(const std::string& currentFile, const show::PlayList& list);

    bool IsOpen() const { return open_; }
    QRect SavedRect() const { return savedRect_; }
    InfoTextWindow* Window() const { return window_; }

private:
    QWidget* showWindow_;
    Settings settings_;
    std::function<void(int)> postCommand_;
    QPointer<InfoTextWindow> window_;
    QRect savedRect_;
    bool open_ = false;
};

} // namespace player
