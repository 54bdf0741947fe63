/*
 * Turns a parsed command line into viewer state plus a plan naming the show file to open, if there
 * is one. Switches are copied first, then one source is chosen, with picture ahead of folder and
 * folder ahead of view. What remains of the path decides whether the plan names a show file.
 */
#include "viewer/core/ViewerState.h"

#include "kit/core/Ascii.h"
#include "kit/core/ShowPath.h"

namespace viewer {

bool RememberFlagFrom(std::string_view versionText) {
    return !versionText.empty() && kit::LeadingInt(versionText) > 0;
}

StartPlan ApplyCommandLine(ViewerState& state, const CGlimmorCommandLineInfo& commandLine) {
    state.ClearSourceMode();
    state.playRequest = commandLine.play;
    state.exitAfterShow = commandLine.autoexit;
    state.pictureSwitch = commandLine.show;
    state.viewSwitch = commandLine.view;
    state.folderSwitch = commandLine.folder;

    std::string path;
    if (!commandLine.plainArgument.empty()) {
        path = kit::AbsoluteFromCurrent(commandLine.plainArgument);
        state.showFolder = kit::FolderOf(path);
    }

    if (state.pictureSwitch) {
        state.ClearSourceMode();
        state.currentPath = path;
        state.sourceMode = SourceMode::Picture;
        state.playRequest = true;
        state.exitAfterShow = true;
        // Emptying the local path keeps the show-file test below from running on a picture. The
        // show.ini lookup is skipped too, because it checks the original argument, so the plan
        // stays empty.
        path.clear();
    } else if (state.folderSwitch) {
        state.ClearSourceMode();
        state.currentPath = path;
        // Replaces the parent folder stored above: for C:\Pics\Trip, C:\Pics gives way to
        // C:\Pics\Trip.
        state.showFolder = path;
        state.lastFolder = path;
        state.sourceMode = SourceMode::Folder;
        state.playRequest = true;
        path.clear();
    } else if (state.viewSwitch) {
        state.ClearSourceMode();
    }

    StartPlan plan;
    if (!path.empty()) {
        // Lower-casing a copy lets SHOW.INI match while the plan keeps the path's original
        // spelling.
        if (const auto at = kit::AsciiLower(path).find(".ini"); at != std::string::npos && at > 0) {
            state.playRequest = true;
            plan.openShowFile = true;
            // The source mode stays None here; only the plan tells the caller to open a show file.
            plan.showFilePath = path;
        }
    } else if (commandLine.plainArgument.empty()) {
        // Shows copied from a CD often carry upper-case names, so the file is
        // looked up ignoring case.
        const std::string folder = kit::CurrentDirectory();
        const std::string found = kit::ResolveOnDisk(kit::JoinPath(folder, "show.ini"));
        if (kit::IsRegularFile(found)) {
            state.showFolder = kit::FolderOf(found);
            state.playRequest = true;
            plan.openShowFile = true;
            plan.showFilePath = found;
        }
    }
    return plan;
}

} // namespace viewer
