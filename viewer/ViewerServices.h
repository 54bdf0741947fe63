#pragma once
// What the player program gets from outside its own classes: the show window,
// the dialogs that let the user choose something, the About picture and the
// desktop. The program passes the real ones; tests pass scripted ones.

#include "kit/core/Messages.h"
#include "show/CShowParam.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPainter;
class QRect;
class QWidget;

namespace common {
class ShellPlatform;
}

namespace viewer {

/// One show to run modally, and how the program is asked to end afterwards.
struct ShowRequest {
    show::CShowParam& settings;
    std::string showFolder;
    bool exitAfterShow;
    QWidget* mainWindow;
    /// Posts the application-exit command to the main window.
    std::function<void()> postApplicationExit;
};
using ShowRunner = std::function<void(const ShowRequest&)>;

/// The dialogs through which the user picks a source.
class ViewerDialogs {
public:
    virtual ~ViewerDialogs();
    /// An open-file dialog with a filter in the "Name|*.a;*.b||" form; empty on Cancel.
    virtual std::string ChooseFile(QWidget* parent, const std::string& filter) = 0;
    /// The folder browser opened on `initialFolder`; nothing on Cancel.
    virtual std::optional<std::string> ChooseFolder(QWidget* parent,
                                                    const std::string& initialFolder) = 0;
    /// The "AVI Info" window for a chosen video.
    virtual void ShowAviInfo(QWidget* parent, const std::string& path) = 0;
    /// The About box.
    virtual void ShowAbout(QWidget* parent) = 0;
};

/// The picture the About box draws on Ctrl + double click.
class AboutPicture {
public:
    virtual ~AboutPicture();
    virtual bool Load(const std::string& path) = 0;
    virtual void Render(QPainter& painter, const QRect& rect) = 0;
};
using AboutPictureFactory = std::function<std::unique_ptr<AboutPicture>()>;

struct ViewerServices {
    ShowRunner runShow;
    ViewerDialogs* dialogs = nullptr;
    kit::Messages* messages = nullptr;
    /// Null: the real desktop.
    common::ShellPlatform* shell = nullptr;
    /// Empty: the About box has no picture.
    AboutPictureFactory aboutPicture;
};

} // namespace viewer
