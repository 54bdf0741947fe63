#pragma once
// What the authoring program's windows get from outside their own classes:
// messages, the dialogs that let the user choose something, test plays of a
// show in this process, the list builder and the desktop. The program passes
// the real ones; tests pass scripted ones.

#include "kit/core/Messages.h"
#include "show/CShowParam.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace common {
class ShellPlatform;
}

namespace authoring {

/// The choosers every sheet and the wizard use.
class AuthoringDialogs {
public:
    virtual ~AuthoringDialogs();
    /// An open-file dialog; `filter` in the "Name|*.a;*.b||" form. Empty on Cancel.
    virtual std::string ChooseOpenFile(QWidget* parent, const std::string& filter,
                                       const std::string& startFolder) = 0;
    /// A save-file dialog proposing `proposedPath`; empty on Cancel.
    virtual std::string ChooseSaveFile(QWidget* parent, const std::string& filter,
                                       const std::string& proposedPath,
                                       const std::string& defaultExtension) = 0;
    /// A save-file dialog that leaves the question about an existing file to
    /// the caller, which knows what the file holds; empty on Cancel.
    virtual std::string ChooseSaveFileToReplace(QWidget* parent, const std::string& filter,
                                                const std::string& proposedPath,
                                                const std::string& defaultExtension) {
        return ChooseSaveFile(parent, filter, proposedPath, defaultExtension);
    }
    /// "Browse Folder" on `initialFolder`; `caption` and `labelText` empty keep its own.
    virtual std::optional<std::string> ChooseFolder(QWidget* parent,
                                                    const std::string& initialFolder,
                                                    const std::string& caption,
                                                    const std::string& labelText) = 0;
    /// The system colour dialog; colours as 0x00BBGGRR like the show file's colour.
    virtual std::optional<std::uint32_t> ChooseColor(QWidget* parent, std::uint32_t initial) = 0;
    /// The password dialog (16 characters at most); nothing on Cancel.
    virtual std::optional<std::string> AskPassword(QWidget* parent) = 0;
    /// The password dialog showing `current` to change it (16 characters at
    /// most); nothing on Cancel. Choosers that cannot show a current password
    /// ask for a new one.
    virtual std::optional<std::string> EditPassword(QWidget* parent, const std::string& current);
};

/// Montarra's editing sheet on the image list `listPath` of a show in
/// `showFolder` (its password `showPassword`); true when OK wrote the list.
using ListEditor =
    std::function<bool(QWidget* parent, const std::string& listPath, const std::string& showFolder,
                       const std::string& showPassword)>;

/// Plays `settings` in the show window of this process, from `showFolder`.
using ShowTester = std::function<void(show::CShowParam& settings, const std::string& showFolder)>;
/// The image list builder opened on `startFolder`: the path of the list it
/// saved, nothing when it closed without one.
using ListBuilder =
    std::function<std::optional<std::string>(QWidget* parent, const std::string& startFolder)>;

struct AuthoringServices {
    kit::Messages* messages = nullptr;
    AuthoringDialogs* dialogs = nullptr;
    ShowTester runShow;
    ListBuilder buildImageList;
    ListEditor editImageList;
    /// Opens a help topic ("montarra.htm", "editshow.htm", ...) in the help window.
    std::function<void(const std::string& topic)> showHelp;
    /// Null: the real desktop.
    common::ShellPlatform* shell = nullptr;
};

} // namespace authoring
