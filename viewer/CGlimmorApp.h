#pragma once
// The player's application object: start-up, the per-user values, and the
// commands that choose a new source and hand it to the document and the view.

#include "kit/Profile.h"
#include "viewer/ViewerServices.h"
#include "viewer/core/CGlimmorDoc.h"
#include "viewer/core/ViewerState.h"

#include <memory>
#include <string>
#include <vector>

namespace viewer {

class CMainFrame;
class CGlimmorView;

/// Profile name of the player (its application title).
inline constexpr const char* kProfileName = "Glimmor";

class CGlimmorApp {
public:
    explicit CGlimmorApp(ViewerServices services);
    ~CGlimmorApp();
    CGlimmorApp(const CGlimmorApp&) = delete;
    CGlimmorApp& operator=(const CGlimmorApp&) = delete;

    /// Start-up with the arguments after the program name. False when a named
    /// show file cannot be opened; the program then ends without a message.
    bool InitInstance(const std::vector<std::string>& arguments);

    /// The application's commands 32788 to 32794; false for other ids.
    bool OnCommand(int id);
    /// Posts a command to the main window.
    void PostCommand(int id);

    /// The document template's steps: a new document, or a show file.
    void OnFileNew();
    bool OpenDocumentFile(const std::string& path);
    /// Opens a show file chosen or dropped by the user; tells them when it cannot be read.
    bool OpenShowFile(const std::string& path);

    ViewerState state;
    CGlimmorDoc& document() { return document_; }
    CMainFrame* mainFrame() const { return frame_.get(); }
    /// Shows the main window where start-up left it hidden for the first show
    /// (see InitInstance); nothing otherwise.
    void ShowWaitingMainWindow();
    CGlimmorView* view() const;
    kit::Profile& profile() { return profile_; }
    const ViewerServices& services() const { return services_; }
    kit::Messages& messages() { return *services_.messages; }

private:
    static bool MainWindowFollowsFirstShow();
    void OnPicture();
    void OnFolder();
    void OnShow();
    void AfterDocumentChange();

    ViewerServices services_;
    kit::Profile profile_;
    CGlimmorDoc document_;
    std::unique_ptr<CMainFrame> frame_;
    bool mainWindowWaits_ = false;
};

} // namespace viewer
