/*
 * Starts the player and turns the user's choice of a source into a running show. A command fills
 * the shared state, lets the document rebuild itself from that state, and posts a further command
 * that starts the show once the current one has returned. Each successful document change passes
 * through AfterDocumentChange, where the view applies the start rule and may post a start of its
 * own. That step uses the main window unchecked, so the window has to exist before a document is
 * made or opened.
 */
#include "viewer/CGlimmorApp.h"

#include "kit/QtText.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "kit/core/Version.h"
#include "viewer/CGlimmorView.h"
#include "viewer/CMainFrame.h"
#include "viewer/core/DocumentRules.h"
#include "viewer/core/StartRule.h"

#include <QGuiApplication>

namespace viewer {
namespace {

// Description and patterns are separated by a bar and the list ends with two. The extensions stand
// in both halves, so a new format has to be added twice.
constexpr const char* kPictureFilter =
    "Picture Files "
    "(.jpg;.gif;.bmp;.ico;.jpeg;.wmf;.emf;.png;.webp;.tif;.tiff;.heic;.heif;.avif;.jxl)|*.jpg;"
    "*.gif;*.bmp;*.wmf;*.emf;*.ico;*.jpeg;*.png;*.webp;*.tif;*.tiff;*.heic;*.heif;*.avif;*.jxl||";

} // namespace

ViewerDialogs::~ViewerDialogs() = default;
AboutPicture::~AboutPicture() = default;

CGlimmorApp::CGlimmorApp(ViewerServices services)
    : services_(std::move(services)), profile_(QString::fromLatin1(kProfileName)) {}

// Defined here because the unique_ptr to CMainFrame needs the complete class to delete it, and the
// header only declares it.
CGlimmorApp::~CGlimmorApp() = default;

CGlimmorView* CGlimmorApp::view() const {
    return frame_ ? frame_->view() : nullptr;
}

// The order matters: the state is filled first, then the window is created, then the command line
// decides between a show file and a new document.
bool CGlimmorApp::InitInstance(const std::vector<std::string>& arguments) {
    state.remember = RememberFlagFrom(kit::ToNativePathBytes(
        profile_.ReadString(QStringLiteral("SETTINGS"), QStringLiteral("VERSION"))));
    state.buildName = kit::kPlayerBuildName;
    state.versionCode = kit::kVersionCode;

    frame_ = std::make_unique<CMainFrame>(*this);

    const StartPlan plan = ApplyCommandLine(state, CGlimmorCommandLineInfo::Parse(arguments));
    if (plan.openShowFile) {
        if (!OpenDocumentFile(plan.showFilePath))
            return false;
    } else {
        OnFileNew();
    }
    // ShowPosted is already settled here, because opening or creating the document ran the view's
    // OnUpdate. The show itself has only been posted and has not started yet.
    if (frame_->view()->ShowPosted() && MainWindowFollowsFirstShow())
        mainWindowWaits_ = true;
    else
        frame_->show();
    return true;
}

bool CGlimmorApp::MainWindowFollowsFirstShow() {
    // On Wayland (mutter 43 at least) a main window mapped a moment before
    // the show's window leaves neither with the keyboard, and the show's keys
    // go nowhere; the compositor places windows itself there, so the main
    // window has no place behind the show to keep either. A show that starts
    // at once comes first and the main window after it.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void CGlimmorApp::ShowWaitingMainWindow() {
    // The view calls this after a show, so it has to be harmless when nothing waits. Clearing the
    // flag first makes later calls do nothing.
    if (!mainWindowWaits_ || !frame_)
        return;
    mainWindowWaits_ = false;
    frame_->show();
}

void CGlimmorApp::PostCommand(int id) {
    if (frame_)
        frame_->PostCommand(id);
}

void CGlimmorApp::AfterDocumentChange() {
    frame_->UpdateCaption();
    frame_->view()->OnUpdate();
}

// The document is derived from the state, so callers set source mode, path and folder before they
// call this.
void CGlimmorApp::OnFileNew() {
    document_.OnNewDocument(state);
    AfterDocumentChange();
}

// On failure the caption and the view are not updated, and no start is decided. The caller chooses
// whether to tell the user: InitInstance stays silent, OpenShowFile shows a message.
bool CGlimmorApp::OpenDocumentFile(const std::string& path) {
    if (!document_.OnOpenDocument(path, state, messages()))
        return false;
    AfterDocumentChange();
    return true;
}

bool CGlimmorApp::OnCommand(int id) {
    switch (id) {
    case command::kPicture:
        OnPicture();
        return true;
    case command::kFolder:
        OnFolder();
        return true;
    case command::kShow:
        OnShow();
        return true;
    // The two video commands only record the mode here; the file is asked for by the view when the
    // posted command arrives, and no document is made at this point.
    case command::kAviStart:
        state.ClearSourceMode();
        state.exitAfterShow = false;
        state.sourceMode = SourceMode::Avi;
        PostCommand(command::kOpenVideo);
        return true;
    case command::kAviInfo:
        state.ClearSourceMode();
        state.exitAfterShow = false;
        state.sourceMode = SourceMode::AviInfo;
        PostCommand(command::kVideoProperties);
        return true;
    case command::kInfo:
        services_.dialogs->ShowAbout(frame_.get());
        return true;
    default:
        return false;
    }
}

void CGlimmorApp::OnPicture() {
    const std::string path = services_.dialogs->ChooseFile(frame_.get(), kPictureFilter);
    if (path.empty())
        return;
    // These fields are inputs to OnFileNew below, both for the document and for the view's start
    // rule, so they are set before it. The play request is dropped because the start is posted at
    // the end of this method.
    state.currentPath = path;
    state.playRequest = false;
    state.pictureSwitch = true;
    state.showFolder = kit::FolderOf(path);
    state.ClearSourceMode();
    state.exitAfterShow = false;
    state.sourceMode = SourceMode::Picture;
    OnFileNew();
    if (state.remember)
        profile_.WriteString(QStringLiteral("Settings"), QStringLiteral("Picture"),
                             kit::FromNativePath(path));
    PostCommand(command::kStartShow);
}

void CGlimmorApp::OnFolder() {
    // With remembering off, the dialog opens at the folder already held in the state, such as the
    // one chosen earlier in this run.
    if (state.remember)
        state.lastFolder = kit::ToNativePathBytes(
            profile_.ReadString(QStringLiteral("Settings"), QStringLiteral("Folder")));
    // The result is an optional, so cancelling is told apart from any path; nothing in the state
    // but lastFolder has changed by then.
    const auto chosen = services_.dialogs->ChooseFolder(frame_.get(), state.lastFolder);
    if (!chosen)
        return;
    state.currentPath = state.showFolder = state.lastFolder = *chosen;
    if (state.remember)
        profile_.WriteString(QStringLiteral("Settings"), QStringLiteral("Folder"),
                             kit::FromNativePath(*chosen));
    state.ClearSourceMode();
    state.exitAfterShow = false;
    // This command starts its show itself; a play request left over from the
    // command line would make the start rule run the same show a second time.
    state.playRequest = false;
    state.sourceMode = SourceMode::Folder;
    OnFileNew();
    PostCommand(command::kStartShow);
}

void CGlimmorApp::OnShow() {
    const std::string path =
        services_.dialogs->ChooseFile(frame_.get(), "Glimmora (*.ini)|*.ini||");
    if (path.empty())
        return;
    state.ClearSourceMode();
    state.exitAfterShow = false;
    state.playRequest = false; // as for Folder: one start per command
    state.sourceMode = SourceMode::ShowFile;
    // The start is posted only for a file that opened; otherwise OpenShowFile has already told the
    // user.
    if (OpenShowFile(path))
        PostCommand(command::kStartShow);
}

bool CGlimmorApp::OpenShowFile(const std::string& path) {
    if (OpenDocumentFile(path))
        return true;
    // Text 202 is used as a printf format and receives the path as its one argument.
    const kit::StringTable strings(kit::Program::Glimmora);
    messages().ShowOk(kit::Printf(strings.Text(202).c_str(), path.c_str()),
                      kit::MessageIcon::Error);
    return false;
}

} // namespace viewer
