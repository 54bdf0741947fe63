#pragma once
// The authoring program's application object: start-up, the per-user values,
// the recent-file list and the commands that need no loaded show.

#include "authoring/core/CMontarraCommandLineInfo.h"
#include "authoring/core/CMontarraDoc.h"
#include "authoring/shared/AuthoringServices.h"
#include "kit/Profile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace authoring {

class CMainFrame;

/// The windows of other areas, as the program wires them (tests script them).
struct AuthoringWindows {
    /// The settings sheet on `settings`, from its first page; true for OK (the
    /// record then holds the values and the caller offers Save As).
    std::function<bool(QWidget* parent, show::CShowParam& settings)> editSettings;
    /// Edit Show on the document: conversion question, the sheet, the list written.
    std::function<void(QWidget* parent, CMontarraDoc& doc)> editShow;
    /// The wizard from a start folder on a copy of the document's record; the
    /// settings file it saved, nothing when it ended otherwise.
    std::function<std::optional<std::string>(QWidget* parent, const std::string& startFolder,
                                             show::CShowParam& settings)>
        wizard;
};

/// Version facts of the build, as the profile and the About box show them.
struct VersionFacts {
    std::string privateBuild; ///< "Montarra 1.60"
    std::string versionKey;   ///< "0160"
    std::string fileVersion;  ///< "016002"
};

class CMontarraApp {
public:
    static constexpr int kRecentFileCount = 8;

    CMontarraApp(AuthoringServices services, AuthoringWindows windows);
    ~CMontarraApp();
    CMontarraApp(const CMontarraApp&) = delete;
    CMontarraApp& operator=(const CMontarraApp&) = delete;

    static VersionFacts BuildVersion();
    /// "0", then the first character after the first blank of the build
    /// text, then the third and fourth after it ("Montarra 1.60" gives "0160").
    static std::string VersionKeyOf(const std::string& privateBuild);

    /// Version and program paths into the profile, as at every start.
    void WriteStartValues();
    /// Writes a default show file with AUTOEXIT set; a file already there is
    /// first copied to its ".bak" (no backup, no write). False with `error` set.
    bool CreateDefaultShow(const std::string& path, std::string* error);
    /// Start-up after the command line was parsed; false ends the program.
    bool InitInstance(const CMontarraCommandLineInfo& commandLine);

    /// The application's commands; false for ids that are not its own.
    bool OnCommand(int id);
    void PostCommand(int id);

    /// Opens a show file as the document; false (with a message) when it cannot.
    bool OpenDocumentFile(const std::string& path);
    /// True while the open show has unsaved changes (the document or its settings).
    bool IsModified() const;
    /// Asked before anything replaces or closes the open show: "Save changes to
    /// %1?" with Yes/No/Cancel when it is modified. True to go on (saved, or No);
    /// false to abort the action (Cancel, or a save that was cancelled or failed).
    bool SaveModified();
    /// Replaces the open show with the show file at `path`, asking first; false
    /// when the user kept the open show or the file cannot be read.
    bool OpenShowAsking(const std::string& path);
    /// Save in place, or Save As for a show that has no file yet; false on Cancel or failure.
    bool Save();
    bool DoSave(const std::string& path);
    /// Save As with its proposed name; false on Cancel or failure.
    bool DoSaveAs();

    CMontarraDoc& document() { return doc_; }
    CMainFrame* mainFrame() const { return frame_.get(); }
    kit::Profile& profile() { return profile_; }
    AuthoringServices& services() { return services_; }
    kit::Messages& messages() { return *services_.messages; }
    const VersionFacts& version() const { return version_; }
    const std::string& lastShowFolder() const { return lastShowFolder_; }
    const std::string& programFolder() const { return programFolder_; }
    std::vector<std::string> RecentFiles() const;

private:
    void OnFileNew();
    void OnFileOpen();
    void OnQuickView(int id);
    void OnLoadAndStart();
    /// Plays the document's show from its project folder.
    void StartShow();
    /// The open show's image list when it was changed outside Montarra: the
    /// question whether to accept it, and a new check line after Yes.
    void OfferToAcceptListEdit();
    void OnWizard();
    void OnScrambler(int mode);
    void OnPublishWeb();
    void OnAbout();
    void OnRecentFile(int index);
    void AddRecentFile(const std::string& path);
    /// Caption, recent files, commands; a new or loaded show also resets both panes.
    void AfterDocumentChange(bool newDocument);
    /// After an accepted settings sheet: the summary's picture lines (and the
    /// show's thumbnails) from the record's source as it is now.
    void RebuildPictures();
    /// `/N` on a file that exists asks first; false keeps the file as it is.
    bool MayReplaceWithDefaultShow(const std::string& path);
    bool IsRunning() const;

    AuthoringServices services_;
    AuthoringWindows windows_;
    kit::Profile profile_;
    VersionFacts version_;
    std::string programFolder_;
    std::string programPath_;
    std::string lastShowFolder_;
    CMontarraDoc doc_;
    std::unique_ptr<CMainFrame> frame_;
};

} // namespace authoring
