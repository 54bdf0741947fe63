/*
 * Prepares a project folder so that its show can be played from a medium, and words what came of
 * it. CheckCdShow reads the show and lists the files that would cause trouble there; FindPlayers
 * locates the players and their companions. WriteCdProject copies what was found into the folder,
 * with autorun files if wanted, and CdProjectSummary compares the same PlayerSources with the
 * resulting flags. An empty source path means "not found" all the way through: the writer answers
 * it with false, and the summary tells it apart from a copy that failed. One failed copy does not
 * stop the others.
 */
#include "authoring/core/CdProject.h"

#include "kit/core/ProgramFolder.h"
#include "kit/core/ShowPath.h"
#include "kit/core/ShowPlace.h"
#include "kit/core/SoundFormat.h"
#include "picture/core/MetafileChild.h"
#include "platform/guard/GuardLibrary.h"
#include "platform/media/core/MediaLibraryPath.h"
#include "player/core/HelpLookup.h"
#include "publish/core/ShowFiles.h"
#include "show/AtomicFile.h"
#include "show/CShowParam.h"
#include "show/PictureTest.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

namespace authoring {
namespace {

constexpr const char* kNativePlayerName = "Glimmora";
constexpr const char* kWindowsPlayerName = "Glimmora.exe";

std::string BaseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// A file that cannot be opened gives nullopt, while an empty one gives an empty string, so Copy
// still writes an empty file.
std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// Writes into the project folder, keeping the names of links found at the
// destinations: a show from a stranger may hold "Glimmora -> ~/thesis.txt".
class ProjectWriter {
public:
    ProjectWriter(std::vector<std::string>& links, bool replaceLinks)
        : links_(links), replaceLinks_(replaceLinks) {}

    bool Write(const std::string& to, std::string_view bytes, bool executable) {
        const show::WriteOutcome written = show::WriteFileAtomically(
            to, bytes, nullptr, {show::AccessFor(executable), replaceLinks_});
        // Noted apart from the result, which reaches the caller as a plain bool and cannot say
        // that a link was met.
        if (written.LinkInTheWay())
            links_.push_back(to);
        return written;
    }

    // Nothing is written until the source has been read whole, so a missing or unreadable source
    // leaves the destination as it was. The file's full content is held in memory meanwhile.
    bool Copy(const std::string& from, const std::string& to, bool executable) {
        if (from.empty())
            return false;
        const auto bytes = ReadBytes(from);
        return bytes && Write(to, *bytes, executable);
    }

    // The player looks for each companion in its own folder first, under the
    // name it was found by, so the copy goes beside the copied player.
    bool CopyBeside(const std::string& from, const std::string& projectFolder, bool executable) {
        return Copy(from, kit::JoinPath(projectFolder, BaseName(from)), executable);
    }

private:
    // Belongs to the caller and must outlive the writer. In WriteCdProject it is the links member
    // of the result, so the names land there as they are found.
    std::vector<std::string>& links_;
    bool replaceLinks_;
};

// The library the player's binding would load: the first of its candidates.
std::string GuardLibraryFor(const std::string& programFolder) {
    for (const std::string& candidate : platform::GuardLibrary::CandidatePaths(programFolder)) {
        if (kit::IsRegularFile(candidate))
            return candidate;
    }
    return {};
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// A word the shell takes literally, whatever characters the name holds.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // Nothing can be escaped inside single quotes, so a quote in the name closes the word,
        // adds an escaped quote and opens it again: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// The medium will be mounted under some other path, so a show file inside the project folder is
// named relative to it: "/cd/a/x/show.ini" in "/cd/a" gives "x/show.ini". A file outside the
// folder keeps the name it was given.
std::string ShowFileOnMedium(const std::string& projectFolder, const std::string& settingsFile) {
    // Joined with an empty name to get the closing separator; without it "/cd/ab/show.ini" would
    // pass as lying in "/cd/a".
    const std::string prefix = kit::JoinPath(projectFolder, "");
    if (settingsFile.size() > prefix.size() && settingsFile.compare(0, prefix.size(), prefix) == 0)
        return settingsFile.substr(prefix.size());
    return settingsFile;
}

} // namespace

// The vector keeps the order of the show and the set only filters repeats, so a sound used by ten
// pictures is listed once, at its first place.
std::vector<std::string> NotForWindows(const publish::ShowFiles& files) {
    std::vector<std::string> found;
    std::set<std::string> named;
    const auto add = [&](const std::string& path) {
        if (named.insert(path).second)
            found.push_back(path);
    };
    const auto picture = [&](const std::string& path) {
        // A built-in picture's pseudo-path is no file of the show.
        if (!path.empty() && kit::IsRegularFile(path) && !show::PictureTest::WindowsShows(path))
            add(path);
    };
    // Judged by the name alone: unlike a picture, a sound is listed even when no such file is on
    // disk.
    const auto sound = [&](const std::string& path) {
        const kit::SoundFormat format = kit::SoundFormatOfName(path);
        if (format == kit::SoundFormat::Ogg || format == kit::SoundFormat::Flac ||
            format == kit::SoundFormat::Mp4Audio)
            add(path);
    };
    for (const show::PlayEntry& entry : files.entries) {
        picture(entry.picturePath);
        if (!entry.soundFile.empty())
            sound(entry.soundFile);
    }
    picture(files.endPicture);
    // The sound check does not turn away an empty path as the picture check does, so it is tested
    // here.
    if (!files.bgsFile.empty())
        sound(files.bgsFile);
    return found;
}

// A settings file that cannot be read and a show with nothing to report both leave the lists
// empty; only the read flag tells them apart. Each text is filled only when its list has entries.
CdShowCheck CheckCdShow(const std::string& settingsFile, kit::Messages& messages) {
    CdShowCheck result;
    show::CShowParam settings;
    if (!settings.ReadFile(settingsFile, messages))
        return result;
    result.read = true;
    // Made absolute first, so that a bare "show.ini" still yields the folder it lies in, against
    // which the show's sources are resolved.
    const kit::ShowPlace place(kit::FolderOf(kit::AbsoluteFromCurrent(settingsFile)));
    publish::ShowFileCheck check(place);
    const publish::ShowFiles files = publish::GatherShowFiles(settings, place, messages);
    // Has to come before Outside() and NotSounds(), which report on the files added here.
    check.AddAll(files);
    result.notForWindows = NotForWindows(files);
    if (!result.notForWindows.empty()) {
        result.notForWindowsText =
            "A Windows player cannot show these files of the show; they play from the medium "
            "on Linux only:";
        for (const std::string& path : result.notForWindows)
            result.notForWindowsText += "\n" + path;
    }
    result.outside = check.Outside();
    if (!result.outside.empty())
        result.outsideText = check.OutsideText();
    result.notSounds = check.NotSounds();
    if (!result.notSounds.empty())
        result.notSoundsText = check.NotSoundsText();
    return result;
}

// Companions are looked for only when the native player is there, since they serve that player.
// The Windows player is searched for on its own, so either player can be found without the other.
PlayerSources FindPlayers(const std::string& programFolder) {
    PlayerSources players;
    if (programFolder.empty())
        return players;
    const std::string native = kit::JoinPath(programFolder, kNativePlayerName);
    if (kit::IsRegularFile(native)) {
        players.nativePlayer = native;
        players.metafileHelper = picture::MetafileHelperPathFor(programFolder);
        players.mediaLibrary = platform::FindMediaLibrary(programFolder);
        players.guardLibrary = GuardLibraryFor(programFolder);
        players.helpFile = player::FindHelpFile({}, kit::DataFoldersFor(programFolder));
    }
    // The first data folder that holds the Windows player wins, so the order of DataFoldersFor
    // decides between several copies.
    for (const std::string& folder : kit::DataFoldersFor(programFolder)) {
        const std::string windows = kit::JoinPath(folder, kWindowsPlayerName);
        if (kit::IsRegularFile(windows)) {
            players.windowsPlayer = windows;
            break;
        }
    }
    return players;
}

std::string AutorunFileIn(const std::string& projectFolder, const char* name) {
    return kit::ResolveOnDisk(kit::JoinPath(projectFolder, name));
}

// Lines end in CR LF, as is usual for a Windows INF file. The open line passes no show name,
// unlike the shell script, and ",0" picks the first icon in the program.
std::string AutorunInfText() {
    return "[AUTORUN]\r\nopen=Glimmora.exe\r\nicon=Glimmora.exe,0\r\n";
}

// The script changes to its own folder first, because both the "./Glimmora" test and a relative
// show name depend on it. A copied player that may be executed takes the shell's place through
// exec, so the last line runs only when there is none, and then looks for an installed Glimmora on
// the PATH. The show name is quoted once and used in both calls.
std::string AutorunShText(const std::string& showFile) {
    const std::string show = ShellQuoted(showFile);
    return "#!/bin/sh\n"
           "# Plays the picture show on this medium. Desktops that follow the\n"
           "# freedesktop autostart convention offer to run this file when the\n"
           "# medium is mounted.\n"
           "cd \"$(dirname \"$0\")\" || exit 1\n"
           "if [ -x ./Glimmora ]; then\n"
           "    exec ./Glimmora " +
           show +
           "\n"
           "fi\n"
           "exec Glimmora " +
           show + "\n";
}

CdProjectFiles WriteCdProject(const std::string& projectFolder, const std::string& settingsFile,
                              bool autorun, const PlayerSources& players, bool replaceLinks) {
    CdProjectFiles files;
    ProjectWriter writer(files.links, replaceLinks);
    // Without autorun, files left by an earlier run are neither rewritten nor removed, and both
    // flags stay false.
    if (autorun) {
        // A second Autorun.inf beside an AUTORUN.INF would collide on the medium.
        files.autorunInf =
            writer.Write(AutorunFileIn(projectFolder, kAutorunInfName), AutorunInfText(), false);
        files.autorunSh =
            writer.Write(AutorunFileIn(projectFolder, kAutorunShName),
                         AutorunShText(ShowFileOnMedium(projectFolder, settingsFile)), true);
    }
    files.nativePlayer =
        writer.Copy(players.nativePlayer, kit::JoinPath(projectFolder, kNativePlayerName), true);
    // Written without execute permission, unlike the native player: Windows does not go by Unix
    // permission bits.
    files.windowsPlayer =
        writer.Copy(players.windowsPlayer, kit::JoinPath(projectFolder, kWindowsPlayerName), false);
    files.metafileHelper = writer.CopyBeside(players.metafileHelper, projectFolder, true);
    files.mediaLibrary = writer.CopyBeside(players.mediaLibrary, projectFolder, false);
    files.guardLibrary = writer.CopyBeside(players.guardLibrary, projectFolder, false);
    files.helpFile = writer.CopyBeside(players.helpFile, projectFolder, false);
    return files;
}

// Sorts each expected file into copied, not found or not written, and names only the groups that
// have members. It needs the PlayerSources that were given to WriteCdProject, since a false flag
// alone does not say whether there was a source.
std::string CdProjectSummary(const PlayerSources& players, const CdProjectFiles& files) {
    struct Item {
        std::string name;
        const std::string& source;
        bool copied;
    };
    // The native player is listed even when missing, its companions only when it was found,
    // because FindPlayers does not look for them otherwise. With no player at all the summary is
    // just "Not found: Glimmora."
    std::vector<Item> items = {{kNativePlayerName, players.nativePlayer, files.nativePlayer}};
    if (!players.nativePlayer.empty()) {
        items.push_back({"glimm-metafile", players.metafileHelper, files.metafileHelper});
        items.push_back(
            {platform::kMediaLibraryFileName, players.mediaLibrary, files.mediaLibrary});
        items.push_back(
            {platform::GuardLibrary::kFileName, players.guardLibrary, files.guardLibrary});
        // The help file is named as it was found; the fixed name serves only when there was none.
        items.push_back({players.helpFile.empty() ? "glimm.htm" : BaseName(players.helpFile),
                         players.helpFile, files.helpFile});
    }
    if (!players.windowsPlayer.empty())
        items.push_back({kWindowsPlayerName, players.windowsPlayer, files.windowsPlayer});

    std::vector<std::string> copied, notFound, notWritten;
    // The order of the tests matters: a copied file is settled first, then an empty source means
    // not found, and what remains had a source but did not reach the folder.
    for (const Item& item : items)
        (item.copied ? copied : item.source.empty() ? notFound : notWritten).push_back(item.name);
    std::string summary;
    for (const auto& [label, names] :
         {std::pair{"Copied: ", &copied}, std::pair{"Not found: ", &notFound},
          std::pair{"Not written: ", &notWritten}}) {
        if (!names->empty())
            summary += (summary.empty() ? "" : " ") + std::string(label) + Joined(*names) + ".";
    }
    // The autorun files are not among the items above, so a link met in their place is told only
    // here.
    if (!files.links.empty()) {
        std::vector<std::string> names;
        for (const std::string& link : files.links)
            names.push_back(BaseName(link));
        summary += std::string(summary.empty() ? "" : " ") +
                   "Links, not written through: " + Joined(names) + ".";
    }
    // Autorun.inf names the Windows player; without it the promise is empty.
    if (files.autorunInf && !files.windowsPlayer)
        summary += std::string(summary.empty() ? "" : " ") +
                   "Windows: no Windows player (Glimmora.exe) was at hand, so on Windows the "
                   "medium neither plays nor starts by itself.";
    return summary;
}

} // namespace authoring
