/*
 * Runs the program around one open document: start-up, the file commands, quick viewing, playing,
 * the wizard and publishing. InitInstance creates the frame, which sends back here the commands
 * that neither it nor its view takes. Actions that replace the document go through SaveModified
 * first and then mostly through OpenDocumentFile, which updates the recent list and refreshes the
 * window by AfterDocumentChange. Dialogs, messages and the player come in as services and window
 * callbacks, several of which may be absent. Follow-up steps are posted, so they run after the
 * current command has finished.
 */
#include "authoring/app/CMontarraApp.h"

#include "authoring/app/CAboutDlg.h"
#include "authoring/app/CMainFrame.h"
#include "authoring/app/ScrambleCommand.h"
#include "authoring/core/FrameTitle.h"
#include "authoring/core/MontarraCommands.h"
#include "authoring/core/OutsideListEdit.h"
#include "authoring/core/OutputPlaces.h"
#include "authoring/views/CDirView.h"
#include "authoring/views/CMontarraView.h"
#include "authoring/wizard/WebPublishRun.h"
#include "kit/QtText.h"
#include "kit/core/ProgramFolder.h"
#include "kit/core/ShowPath.h"
#include "kit/core/StringTable.h"
#include "kit/core/Version.h"
#include "show/AtomicFile.h"
#include "show/PictureTest.h"
#include "show/ShowConstants.h"
#include "viewer/common/browse/CFolderTree.h"

#include <QRect>

#include <filesystem>

namespace authoring {
namespace {

const QString kSettings = QStringLiteral("SETTINGS");
const QString kRecentSection = QStringLiteral("Recent File List");
// Filters are pairs of a label and a pattern parted by a bar, with a double bar at the end.
constexpr const char* kShowFilter = "Glimmora Show (*.ini)|*.ini||";
constexpr const char* kListFilter = "Image List (*.txt)|*.txt||";
constexpr const char* kWebFolderFilter = "Web page folder (a new folder)|*||";
constexpr const char* kProfileName = "Montarra";

// Looks up a text of this program by its number; several of them are format strings whose
// arguments must match in number and order.
std::string Text(int id) {
    return kit::StringTable(kit::Program::Montarra).Text(id);
}

// The first %s takes the show file's full path, the second the path of its backup.
constexpr const char* kReplaceShowQuestion =
    "The show file \"%s\" already exists.\n\nReplace it with a default show? "
    "The old file is kept as \"%s\".";

/// The file the old show file is kept in: its name up to the last dot, ".bak".
std::string BackupPathOf(const std::string& path) {
    // "Show.ini" becomes "Show.bak" and "a.b.ini" becomes "a.b.bak". A name with no dot, or with
    // its only dot in front, keeps its whole length: ".ini" becomes ".ini.bak".
    const std::string name = kit::FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return kit::JoinPath(kit::FolderOf(path),
                         (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot)) +
                             ".bak");
}

} // namespace

CMontarraApp::CMontarraApp(AuthoringServices services, AuthoringWindows windows)
    : services_(std::move(services)), windows_(std::move(windows)),
      profile_(QString::fromLatin1(kProfileName)), version_(BuildVersion()) {
    programFolder_ = kit::ProgramFolder();
    programPath_ = kit::JoinPath(programFolder_, "Montarra");
    // The document reaches the window through these callbacks alone. They test frame_ because the
    // document exists before InitInstance creates the frame.
    DocumentHost host;
    host.postToFrame = [this](int id) { PostCommand(id); };
    host.leaveBrowserMode = [this] {
        if (frame_)
            frame_->SetBrowserMode(false);
    };
    host.invalidateView = [this] {
        if (frame_ && frame_->view())
            frame_->view()->Refresh();
    };
    doc_ = CMontarraDoc(std::move(host));
}

CMontarraApp::~CMontarraApp() = default;

VersionFacts CMontarraApp::BuildVersion() {
    VersionFacts facts;
    facts.privateBuild = kit::kAuthoringBuildName;
    facts.versionKey = VersionKeyOf(facts.privateBuild);
    facts.fileVersion = kit::kVersionCode;
    return facts;
}

// Builds the key from the text after the first blank: a "0", its first character, then up to two
// characters from its third on. "Build 5.27" gives "0527": "5" is taken, the dot skipped and "27"
// added. Without a blank the key is just "0".
std::string CMontarraApp::VersionKeyOf(const std::string& privateBuild) {
    const std::size_t blank = privateBuild.find(' ');
    std::string key = "0";
    if (blank == std::string::npos)
        return key;
    const std::string after = privateBuild.substr(blank + 1);
    if (!after.empty())
        key += after[0];
    if (after.size() > 2)
        key += after.substr(2, 2);
    return key;
}

// Stores this build's key and the program paths, replacing what an earlier run or another
// installation wrote.
void CMontarraApp::WriteStartValues() {
    profile_.WriteString(kSettings, QStringLiteral("VERSION"),
                         QString::fromStdString(version_.versionKey));
    profile_.WriteString(kSettings, QStringLiteral("APP_PATH"),
                         kit::FromNativePath(programFolder_));
    profile_.WriteString(kSettings, QStringLiteral("MT_APP_PATHNAME"),
                         kit::FromNativePath(programPath_));
    // The player this program names in CD projects: the one beside it.
    profile_.WriteString(kSettings, QStringLiteral("GL_APP_PATHNAME"),
                         kit::FromNativePath(kit::JoinPath(programFolder_, "Glimmora")));
}

// Writes a default show to the path. A regular file already there is first kept as a backup; if
// that fails, nothing is written and false is returned. The error pointer may be null.
bool CMontarraApp::CreateDefaultShow(const std::string& path, std::string* error) {
    const std::string full = kit::AbsoluteFromCurrent(path);
    if (kit::IsRegularFile(full)) {
        // Scripts overwrite on purpose, but the author's old file stays beside it.
        std::string why;
        if (!show::KeepBackup(full, BackupPathOf(full), &why)) {
            if (error)
                *error = "the old file cannot be kept as " + BackupPathOf(full) + ": " + why;
            return false;
        }
    }
    // A separate document is used, so the application's own open show is not touched.
    CMontarraDoc doc;
    doc.OnNewDocument();
    doc.settings.autoExit = 1;
    return doc.OnSaveDocument(path, version_.fileVersion, error);
}

// Returns false when a show named on the command line cannot be opened; the window is then not
// shown. A default show that cannot be created just gives a message, and the start goes on.
bool CMontarraApp::InitInstance(const CMontarraCommandLineInfo& commandLine) {
    std::string toOpen = commandLine.FileToOpen();
    if (!toOpen.empty()) {
        // Made absolute at once, so its folder can serve as the starting place for the file
        // dialogs.
        toOpen = kit::AbsoluteFromCurrent(toOpen);
        lastShowFolder_ = kit::FolderOf(toOpen);
    }
    // The default show is written before the opening step further down, so it is already on disk
    // when it is opened. Answering No leaves the existing file as it is, and the start goes on.
    if (commandLine.CreatesAndOpens() && MayReplaceWithDefaultShow(commandLine.targetPath)) {
        std::string error;
        if (!CreateDefaultShow(commandLine.targetPath, &error))
            messages().ShowOk(
                kit::Printf(Text(235).c_str(), commandLine.targetPath.c_str(), error.c_str()),
                kit::MessageIcon::Error);
    }
    frame_ = std::make_unique<CMainFrame>(*this);
    frame_->view()->SetLastShowFolder([this] { return lastShowFolder_; });
    // Comes after the frame is made, so that the document's callbacks find a window.
    doc_.OnNewDocument();
    if (!toOpen.empty() && !OpenDocumentFile(toOpen))
        return false;
    AfterDocumentChange(true);
    frame_->PlaceOnFirstShow();
    frame_->show();
    // Posted and not called, so the tree selects the show's folder from the event loop, after it
    // has been filled.
    PostCommand(command::kRevealShowFolder);
    return true;
}

void CMontarraApp::PostCommand(int id) {
    // Before the frame exists a command is dropped without notice.
    if (frame_)
        frame_->PostCommand(id);
}

bool CMontarraApp::IsRunning() const {
    return frame_ && frame_->view() && frame_->view()->IsRunning();
}

bool CMontarraApp::OnCommand(int id) {
    using namespace command;
    // The ids of the recent files form one block: kRecentFileFirst + 2 is index 2, the third file
    // in the menu.
    if (id >= kRecentFileFirst && id < kRecentFileFirst + kRecentFileCount) {
        OnRecentFile(id - kRecentFileFirst);
        return true;
    }
    switch (id) {
    case kFileNew:
        OnFileNew();
        return true;
    case kFileOpen:
        OnFileOpen();
        return true;
    case kFileSave:
        Save();
        return true;
    case kFileSaveAs:
        DoSaveAs();
        return true;
    case kQuickFolder:
    case kQuickPicture:
    case kQuickList:
        OnQuickView(id);
        return true;
    case kLoadAndStart:
        OnLoadAndStart();
        return true;
    case kShowWizard:
        OnWizard();
        return true;
    case kScramble:
        OnScrambler(0);
        return true;
    case kPublishWeb:
        OnPublishWeb();
        return true;
    case kUnscramble:
        OnScrambler(1);
        return true;
    case kHelp:
        if (services_.showHelp)
            services_.showHelp("index.htm");
        return true;
    case kAbout:
        OnAbout();
        return true;
    case kAppExit:
        // Closing goes through the frame's closeEvent, which asks about unsaved changes and may
        // refuse.
        frame_->close();
        return true;
    case kEditSettings:
        // The dialog works on the document's own settings. When accepted, the pictures are rebuilt
        // from the new source and Save As is posted to follow.
        if (windows_.editSettings && windows_.editSettings(frame_.get(), doc_.settings)) {
            doc_.settings.loaded = true;
            RebuildPictures();
            PostCommand(kFileSaveAs);
        }
        AfterDocumentChange(false);
        return true;
    case kEditShow:
        if (windows_.editShow)
            windows_.editShow(frame_.get(), doc_);
        AfterDocumentChange(false);
        return true;
    case kStartShow:
        StartShow();
        return true;
    case kStartShowAfterLoad:
        // Playing saves nothing: changes still unsaved stay marked.
        StartShow();
        return true;
    default:
        return false;
    }
}

// Brings the window in line with the document. A new document sets up both panes again; a change
// to the same one just refreshes the view, so the tree keeps its place.
void CMontarraApp::AfterDocumentChange(bool newDocument) {
    if (!frame_)
        return;
    frame_->UpdateCaption();
    frame_->UpdateRecentFiles();
    frame_->UpdateCommandStates();
    if (newDocument) {
        frame_->view()->OnInitialUpdate();
        frame_->dirView()->OnInitialUpdate();
    } else {
        frame_->view()->Refresh();
    }
}

bool CMontarraApp::IsModified() const {
    return doc_.IsModified();
}

// True means the caller may go on to replace or close the show: nothing was changed, it was saved,
// or the author chose No. Cancel gives false, and so does a save that fails.
bool CMontarraApp::SaveModified() {
    if (!doc_.IsModified())
        return true;
    const std::string name = doc_.title.empty() ? kUntitledShow : doc_.title;
    std::string question = Text(61699);
    question.replace(question.find("%1"), 2, name);
    switch (messages().AskYesNoCancel(question, kit::MessageIcon::Question)) {
    case kit::Answer::Yes:
        // A Save As cancelled or a write that fails keeps the show open.
        return Save();
    case kit::Answer::No:
        // The flags stay: the action that asked replaces or closes the show,
        // and one that ends without doing so still has the changes to ask about.
        return true;
    case kit::Answer::Cancel:
        break;
    }
    return false;
}

bool CMontarraApp::OpenShowAsking(const std::string& path) {
    // The order matters: a Cancel or a failed save keeps the file from being opened at all.
    return SaveModified() && OpenDocumentFile(path);
}

bool CMontarraApp::Save() {
    // A path name alone does not mean a file was written, since OnFileNew sets one as a proposal.
    // The settings path is therefore tested too, and if either is empty the name is asked for.
    return doc_.pathName.empty() || doc_.settings.settingsPath.empty() ? DoSaveAs()
                                                                       : DoSave(doc_.pathName);
}

bool CMontarraApp::MayReplaceWithDefaultShow(const std::string& path) {
    const std::string full = kit::AbsoluteFromCurrent(path);
    // No question is needed when nothing is there to replace.
    if (!std::filesystem::exists(full))
        return true;
    return messages().AskYesNo(
        kit::Printf(kReplaceShowQuestion, full.c_str(), BackupPathOf(full).c_str()),
        kit::MessageIcon::Warning);
}

void CMontarraApp::RebuildPictures() {
    // A show with a path name is rebuilt from that path, one without from its picture source.
    doc_.Rebuild(doc_.pathName.empty() ? doc_.settings.imageInfo : doc_.pathName);
    // Thumbnails of the show's own pictures follow its new source.
    if (frame_ && !frame_->browserMode() && frame_->view()->thumbnails().count() > 0)
        PostCommand(command::kShowThumbnails);
}

void CMontarraApp::OnFileNew() {
    if (!SaveModified())
        return;
    // The window's geometry is put back at the end, so setting up the panes for the new document
    // leaves size and place unchanged.
    const QRect kept = frame_->geometry();
    doc_.OnNewDocument();
    const std::string folder =
        frame_->dirView() ? frame_->dirView()->tree().GetSelectedFolder() : std::string();
    // The folder selected in the tree is offered as the source in the settings dialog; it may be
    // empty.
    doc_.settings.showFolder = folder;
    doc_.settings.imageInfo = folder;
    if (windows_.editSettings && windows_.editSettings(frame_.get(), doc_.settings)) {
        doc_.settings.loaded = true;
        doc_.modified = true;
        // Just a proposed name: nothing is written until the posted Save As is confirmed.
        doc_.pathName = kit::JoinPath(folder, "Show.ini");
        doc_.title = "Show";
        doc_.Rebuild(doc_.settings.imageInfo);
        PostCommand(command::kFileSaveAs);
    }
    // Runs after a cancelled dialog as well, because the earlier document has been replaced by
    // then.
    AfterDocumentChange(true);
    if (kept.width() > 0)
        frame_->setGeometry(kept);
}

void CMontarraApp::OnFileOpen() {
    if (!SaveModified())
        return;
    const std::string path =
        services_.dialogs->ChooseOpenFile(frame_.get(), kShowFilter, lastShowFolder_);
    if (!path.empty())
        OpenDocumentFile(path);
}

// The common way in for the dialog, the recent list, drops, the wizard and the start. It does not
// ask about unsaved changes, so callers do that first. False means the show was not opened.
bool CMontarraApp::OpenDocumentFile(const std::string& path) {
    // With no show open the thumbnails are only those of the folder clicked
    // in the tree: opening a show stops them, as clicking another folder would.
    if (IsRunning() && !doc_.settings.loaded)
        frame_->view()->ClearThumbnails();
    // Asked a second time because clearing the thumbnails above may have ended the run. If
    // something still runs, the author gets a warning and the open show stays.
    if (IsRunning()) {
        messages().ShowOk(Text(205), kit::MessageIcon::Warning);
        return false;
    }
    const std::string full = kit::AbsoluteFromCurrent(path);
    if (!doc_.OnOpenDocument(full, messages())) {
        messages().ShowOk(kit::Printf(Text(234).c_str(), full.c_str()), kit::MessageIcon::Error);
        return false;
    }
    // The folder and the recent list change only after a successful read, so a broken file does
    // not get into either.
    lastShowFolder_ = kit::FolderOf(full);
    AddRecentFile(full);
    if (frame_)
        frame_->SetBrowserMode(false);
    AfterDocumentChange(true);
    // Comes last, so the window already shows the new document when a question about its list
    // appears.
    OfferToAcceptListEdit();
    return true;
}

void CMontarraApp::OfferToAcceptListEdit() {
    // Shows made from a folder or a single picture have no list file that could have been edited.
    if (!doc_.settings.loaded || doc_.settings.imageInfoType != show::kSourceList)
        return;
    std::string error;
    // Only a failed write is reported here; the other outcomes need no message.
    if (OfferToAcceptOutsideEdit(doc_.settings.imageInfo, doc_.settings.showFolder,
                                 doc_.settings.opt2, messages(), &error) == OutsideListEdit::Failed)
        messages().ShowOk("The list could not be written: " + error, kit::MessageIcon::Error);
}

bool CMontarraApp::DoSave(const std::string& path) {
    std::string error;
    // On failure the message names the path and the reason, and the folder, the recent list and
    // the window stay as they were.
    if (!doc_.OnSaveDocument(path, version_.fileVersion, &error)) {
        messages().ShowOk(kit::Printf(Text(235).c_str(), path.c_str(), error.c_str()),
                          kit::MessageIcon::Error);
        return false;
    }
    // Read back from the document after saving, not from the argument, so the recent list and the
    // document agree on the path.
    lastShowFolder_ = kit::FolderOf(doc_.pathName);
    AddRecentFile(doc_.pathName);
    AfterDocumentChange(false);
    return true;
}

bool CMontarraApp::DoSaveAs() {
    std::string proposed = doc_.DefaultSaveAsName();
    // When the document has no proposal, the dialog starts from its present path name.
    if (proposed.empty())
        proposed = doc_.pathName;
    const std::string path =
        services_.dialogs->ChooseSaveFile(frame_.get(), kShowFilter, proposed, "ini");
    // A cancelled dialog gives an empty path and counts as not saved, which also stops whatever
    // was waiting for the save.
    return !path.empty() && DoSave(path);
}

// Plays a folder, picture or list with default settings in a 600 by 400 window. It fills its own
// settings object, so the open show and its unsaved changes are left alone.
void CMontarraApp::OnQuickView(int id) {
    show::CShowParam settings;
    settings.SetDefaults();
    if (id == command::kQuickFolder) {
        const std::string folder =
            frame_->dirView() ? frame_->dirView()->tree().GetSelectedFolder() : std::string();
        if (folder.empty()) {
            messages().ShowOk(Text(203), kit::MessageIcon::Information);
            return;
        }
        settings.imageInfoType = show::kSourceFolder;
        settings.imageInfo = folder;
    } else {
        const bool list = id == command::kQuickList;
        const std::string path = services_.dialogs->ChooseOpenFile(
            frame_.get(), list ? kListFilter : show::PictureTest::kFilter, lastShowFolder_);
        // Covers both a cancelled dialog and a typed name that is not a regular file.
        if (path.empty() || !kit::IsRegularFile(path))
            return;
        if (!list && !show::PictureTest::Accepts(path))
            return;
        settings.imageInfoType = list ? show::kSourceList : show::kSourcePicture;
        settings.imageInfo = path;
    }
    settings.fullScreen = 0;
    settings.width = 600;
    settings.height = 400;
    settings.loaded = true;
    // The settings must be in the view before the command is posted, since the command carries
    // nothing but its id.
    frame_->view()->quickView() = settings;
    PostCommand(command::kQuickViewPlay);
}

void CMontarraApp::StartShow() {
    if (!doc_.settings.loaded || !services_.runShow)
        return;
    // The list may have been changed in a text editor since it was opened.
    OfferToAcceptListEdit();
    // A show under edit always plays: its checksum is renewed only when saved.
    if (doc_.settings.storedChecksum != doc_.settings.computedChecksum) {
        // Both get the same value so that a comparison finds them equal: a stored 5 against a
        // computed 9 becomes 0 and 0.
        doc_.settings.storedChecksum = 0;
        doc_.settings.computedChecksum = 0;
    }
    services_.runShow(doc_.settings, doc_.projectFolder);
}

void CMontarraApp::OnLoadAndStart() {
    // Cancel at the save question starts nothing and keeps the show as it is.
    if (!SaveModified())
        return;
    const std::string path =
        services_.dialogs->ChooseOpenFile(frame_.get(), kShowFilter, lastShowFolder_);
    // Cancelling the file dialog still starts the show that is loaded; a show
    // that cannot be read starts nothing.
    if (!path.empty() && !OpenDocumentFile(path))
        return;
    // Posted, so the show starts after the commands that opening it has already put in the queue.
    PostCommand(command::kStartShowAfterLoad);
}

void CMontarraApp::OnWizard() {
    if (!windows_.wizard)
        return;
    // The wizard's Finish replaces the open show: its changes are asked about
    // first. Asked before the wizard runs, so a Yes cannot write over a file
    // the wizard has just saved.
    if (!SaveModified())
        return;
    // The folder selected in the tree is handed to the wizard as its starting folder, empty when
    // none is selected.
    const std::string start =
        frame_->dirView() ? frame_->dirView()->tree().GetSelectedFolder() : std::string();
    // The wizard starts from the open show's values but works on a copy: a save
    // in it followed by Cancel leaves the open show as it was.
    show::CShowParam working = doc_.settings;
    const auto saved = windows_.wizard(frame_.get(), start, working);
    // Without a saved file there is nothing to open, and the present show stays.
    if (!saved || saved->empty())
        return;
    // The file is read back through the normal opening path, and the offer to play it appears only
    // if that worked.
    if (OpenDocumentFile(*saved) && messages().AskYesNo(Text(204), kit::MessageIcon::Question))
        PostCommand(command::kStartShow);
}

// The menu commands pass 0 for scrambling and 1 for unscrambling.
void CMontarraApp::OnScrambler(int mode) {
    RunScrambleCommand(mode, frame_.get(), profile_, services_);
}

void CMontarraApp::OnPublishWeb() {
    // The page is made from the show file: changes go into it first.
    const bool unnamed = doc_.pathName.empty() || doc_.settings.settingsPath.empty();
    // An unnamed show goes through Save As, a named one with changes is saved in place, and a
    // named one without changes skips saving. A cancelled or failed save ends the command.
    if ((unnamed || doc_.modified || doc_.settings.modified) &&
        !(unnamed ? DoSaveAs() : DoSave(doc_.pathName)))
        return;
    // A new folder beside the show's folder, which stays the author's own;
    // the dialog shows the name and lets it be changed.
    const std::string proposed =
        OutputFolderBeside(kit::FolderOf(doc_.pathName), "web page", NameTakenOnDisk);
    const std::string chosen =
        services_.dialogs->ChooseSaveFile(frame_.get(), kWebFolderFilter, proposed, "");
    // Cancelling here stops the publishing but leaves the save above in effect.
    if (chosen.empty())
        return;
    RunWebPublish(frame_.get(), doc_.pathName, WebPublishTarget(chosen, doc_.pathName), services_);
}

void CMontarraApp::OnAbout() {
    CAboutDlg about(version_, messages(), services_.shell, frame_.get());
    // Runs modally, so the box can live on the stack.
    about.exec();
}

// Reads File1 upwards and leaves out empty slots, so the result has no gaps: with File1 and File3
// filled, the latter gets index 1. The menu is numbered by these indexes, as is OnRecentFile.
std::vector<std::string> CMontarraApp::RecentFiles() const {
    std::vector<std::string> files;
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString path = profile_.ReadString(kRecentSection, QStringLiteral("File%1").arg(i));
        if (!path.isEmpty())
            files.push_back(kit::ToNativePathBytes(path));
    }
    return files;
}

void CMontarraApp::AddRecentFile(const std::string& path) {
    std::vector<std::string> files = RecentFiles();
    // Removes an earlier entry of the same path so it moves to the front: adding c to a, b, c
    // gives c, a, b. The comparison is exact, so another spelling of the path counts as another
    // file.
    std::erase(files, path);
    files.insert(files.begin(), path);
    if (files.size() > static_cast<std::size_t>(kRecentFileCount))
        files.resize(kRecentFileCount);
    // Every slot is written, the unused ones as empty text, so no old entry is left behind a
    // shorter list.
    for (int i = 0; i < kRecentFileCount; ++i)
        profile_.WriteString(kRecentSection, QStringLiteral("File%1").arg(i + 1),
                             i < static_cast<int>(files.size()) ? kit::FromNativePath(files[i])
                                                                : QString());
}

void CMontarraApp::OnRecentFile(int index) {
    const auto files = RecentFiles();
    // The index is checked against the list as it is now, before the save question, so an entry
    // that is gone asks nothing.
    if (index < 0 || index >= static_cast<int>(files.size()) || !SaveModified())
        return;
    // Works on the list read above, so a save that reorders the recent files in the meantime does
    // not change which one opens.
    OpenDocumentFile(files[index]);
}

} // namespace authoring
