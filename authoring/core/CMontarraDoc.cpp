/*
 * Keeps the settings record, the file names and the picture lines of the edited show in step as it
 * is started, opened, saved or edited. Opening and saving work on a separate record and take it
 * over only once the file has been read or written, so a failure leaves the document alone. Both
 * then lead to Rebuild, which refills the picture lines from the show's source and tells the
 * windows through the host's hooks. A hook may be left empty, so each is tested before its call.
 */
#include "authoring/core/CMontarraDoc.h"

#include "authoring/core/MontarraCommands.h"
#include "kit/core/ShowPath.h"
#include "kit/core/ShowPlace.h"
#include "show/ShowConstants.h"

namespace authoring {
namespace {

// An empty folder stays empty, since a lone "/" would name the root. "/shows/a" becomes
// "/shows/a/".
std::string WithTrailingSeparator(std::string folder) {
    if (!folder.empty() && !kit::IsSeparator(folder.back()))
        folder += '/';
    return folder;
}

} // namespace

CMontarraDoc::CMontarraDoc(DocumentHost host) : host_(std::move(host)) {}

void CMontarraDoc::OnNewDocument() {
    settings.SetDefaults();
    // A show made here is usually burnt for others: full paths on their
    // screen say where the author keeps the pictures. Files read without the
    // key keep the format's default (on), so older shows look as they did.
    settings.showPath = 0;
    settings.loaded = false;
    settings.modified = false;
    settings.showFolder.clear();
    settings.settingsPath.clear();
    settings.settingsFileName.clear();
    pictureLines.Clear();
    pathName.clear();
    revealFolder.clear();
    title.clear();
    modified = false;
    firstNewDone = true;
}

bool CMontarraDoc::OnOpenDocument(const std::string& path, kit::Messages& messages) {
    const std::string full = kit::AbsoluteFromCurrent(path);
    // Folders and missing files end here, before ReadFile can put up any message.
    if (!kit::IsRegularFile(full))
        return false;
    show::CShowParam read;
    if (!read.ReadFile(full, messages))
        return false;
    settings = read;
    projectFolder = WithTrailingSeparator(kit::FolderOf(full));
    // The record holds the folder as FolderOf gives it; only projectFolder gets the closing
    // separator, which FillPictureLines needs for its prefix test.
    settings.showFolder = kit::FolderOf(full);
    settings.settingsFileName = full;
    pathName = full;
    title = kit::FileNameOf(full);
    if (settings.loaded) {
        modified = false;
        Rebuild(full);
    }
    return true;
}

bool CMontarraDoc::OnSaveDocument(const std::string& path, const std::string& fileVersion,
                                  std::string* error) {
    const std::string full = kit::AbsoluteFromCurrent(path);
    // A failed write leaves the record as it was, still naming its own file.
    show::CShowParam written = settings;
    written.showFolder = kit::FolderOf(full);
    written.settingsFileName = full;
    written.settingsPath = full;
    written.fileVersion = fileVersion;
    if (!written.WriteFile(full, error))
        return false;
    settings = written;
    projectFolder = WithTrailingSeparator(settings.showFolder);
    pathName = full;
    title = kit::FileNameOf(full);
    modified = false;
    // The copy taken over above brought the record's own flag along, and IsModified would still
    // report changes if only the document's were cleared.
    settings.modified = false;
    Rebuild(full);
    return true;
}

// A show without a source returns before anything is touched. Otherwise the lines are cleared
// first, so a source that gives nothing ends as an empty summary, not as the lines of the show
// before.
void CMontarraDoc::Rebuild(const std::string& path) {
    if (settings.imageInfo.empty())
        return;
    pictureLines.Clear();
    projectFolder = WithTrailingSeparator(kit::FolderOf(path));

    const std::string full = kit::AbsoluteFromCurrent(path);
    revealFolder = kit::IsDirectory(full) ? full : kit::FolderOf(full);
    if (!revealFolder.empty()) {
        if (host_.leaveBrowserMode)
            host_.leaveBrowserMode();
        // revealFolder is set before this post, so it is in place whenever the frame comes to
        // handle the command.
        if (host_.postToFrame)
            host_.postToFrame(command::kRevealShowFolder);
    }

    // Stored sources are often lower case while the folder on disk is not:
    // they are found as the player finds them.
    const std::string source =
        kit::AbsoluteFromCurrent(kit::ShowPlace(projectFolder).Resolve(settings.imageInfo));
    switch (settings.imageInfoType) {
    case show::kSourcePicture:
        pictureLines.Add(source);
        break;
    case show::kSourceFolder: {
        show::PlayList folderShow;
        folderShow.AddFolder(source, {}, settings.recursiv != 0);
        pictureLines.CopyFrom(folderShow.Entries());
        break;
    }
    case show::kSourceList: {
        // An unreadable list leaves the summary empty and says nothing.
        show::LineList lines;
        if (!lines.ReadFile(source, false))
            break;
        for (const std::string& line : lines.Lines())
            if (!line.empty())
                pictureLines.Add(line);
        break;
    }
    default:
        break;
    }
    if (host_.invalidateView)
        host_.invalidateView();
}

// Lists pictures inside the project folder by their relative path. With projectFolder "/shows/a/",
// "/shows/a/1.jpg" becomes "1.jpg", while "/shows/ab/1.jpg" stays whole because the closing
// separator ends the prefix. Repainting the view is left to the caller, unlike in Rebuild.
void CMontarraDoc::FillPictureLines(const show::PlayList& list) {
    pictureLines.Clear();
    std::string line;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (!list.GetLine(i, line))
            continue;
        std::string picture;
        show::PlayList::PicturePathOf(line, picture);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        if (!projectFolder.empty() && picture.rfind(projectFolder, 0) == 0)
            picture.erase(0, projectFolder.size());
        pictureLines.Add(picture);
    }
}

// A show that already has a settings path gets no proposal. A folder source "/pics/sea" gives
// "/pics/sea/show.ini"; a picture "/pics/sea/1.jpg" gives "/pics/sea/Show.ini", beside the
// picture.
std::string CMontarraDoc::DefaultSaveAsName() const {
    if (!settings.settingsPath.empty() || settings.imageInfo.empty())
        return {};
    const std::string& source = settings.imageInfo;
    if (settings.imageInfoType == show::kSourceFolder)
        return kit::JoinPath(source, "show.ini");
    // Either kind of separator counts. A bare "1.jpg" has no folder and "/1.jpg" would leave an
    // empty one, so both propose nothing.
    const std::size_t separator = source.find_last_of("/\\");
    if (separator == std::string::npos || separator == 0)
        return {};
    return kit::JoinPath(source.substr(0, separator), "Show.ini");
}

} // namespace authoring
