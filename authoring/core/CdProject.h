#pragma once
// The files that turn a project folder into a CD that starts its show: an
// Autorun.inf for Windows, an autorun.sh for desktops that follow the
// freedesktop autostart convention, and copies of the player. The native
// player on the medium has no installed tree behind it, so what it loads
// from its own folder goes beside it: the metafile helper, the media library
// (sounds and videos), the Print Screen guard and the help page.

#include "kit/core/Messages.h"

#include <string>
#include <vector>

namespace publish {
struct ShowFiles;
}

namespace authoring {

/// The players a CD project can carry, found beside the running program, and
/// the files the native player looks for in its own folder. Each is empty
/// when not found; the native player's companions only come with it.
struct PlayerSources {
    std::string nativePlayer;   ///< this platform's Glimmora
    std::string windowsPlayer;  ///< Glimmora.exe
    std::string metafileHelper; ///< glimm-metafile, which draws WMF and EMF pictures
    std::string mediaLibrary;   ///< libglimm-media.so, without which no sound or video plays
    std::string guardLibrary;   ///< libGlimm.so, without which protected pictures do not open
    std::string helpFile;       ///< the player's help page
};

/// Glimmora from `programFolder`, its companions where that Glimmora would
/// find them (beside it, else the installed tree's lib/ and share/ folders);
/// Glimmora.exe from the first of the program's data folders that holds it.
PlayerSources FindPlayers(const std::string& programFolder);

inline constexpr const char* kAutorunInfName = "Autorun.inf";
inline constexpr const char* kAutorunShName = "autorun.sh";

/// The autorun file `name` of `projectFolder` under the name it has on disk in
/// any letter case (a medium holds one autorun.inf, whatever its case), else
/// `name` in that folder.
std::string AutorunFileIn(const std::string& projectFolder, const char* name);

/// The three lines of Autorun.inf, each ended by CR LF.
std::string AutorunInfText();
/// The start script for a show file named `showFile` relative to the medium's root.
std::string AutorunShText(const std::string& showFile);

/// What a CD save put into the project folder.
struct CdProjectFiles {
    bool autorunInf = false;
    bool autorunSh = false;
    bool nativePlayer = false;
    bool windowsPlayer = false;
    bool metafileHelper = false;
    bool mediaLibrary = false;
    bool guardLibrary = false;
    bool helpFile = false;
    /// Destinations found to be symbolic links: never written through, and
    /// replaced (the link itself) only when the save was told to.
    std::vector<std::string> links;
};

/// Writes the autorun files (when `autorun`; one there already is replaced
/// under its own name; a link there is refused unless `replaceLinks`, and then
/// the link itself is replaced) and copies the players and the native player's
/// companions into `projectFolder`, all beside each other.
/// Nothing fails the save, as the settings file is written by then; each
/// file appears whole or not at all, and the result says which did.
CdProjectFiles WriteCdProject(const std::string& projectFolder, const std::string& settingsFile,
                              bool autorun, const PlayerSources& players,
                              bool replaceLinks = false);

/// The show's files checked before a medium is made of its folder: a medium
/// carries the folder, links and all, so files that lie outside it (links
/// followed) would leave with it, and a sound must be the format its name says.
struct CdShowCheck {
    bool read = false;                  ///< the settings file could be read
    std::vector<std::string> outside;   ///< files and folders outside the show's folder
    std::string outsideText;            ///< those for the user, a name a line
    std::vector<std::string> notSounds; ///< sounds whose bytes are not their format
    std::string notSoundsText;
    /// Pictures, clips and sounds a Windows player cannot show or play (PNG,
    /// HEIC, MP4, OGG, ...): they play from the medium on Linux only.
    std::vector<std::string> notForWindows;
    std::string notForWindowsText;
};

/// The pictures, clips and sounds of `files` a Windows player cannot show or
/// play, each once, in the order the show names them.
std::vector<std::string> NotForWindows(const publish::ShowFiles& files);

/// Reads the show `settingsFile` and checks the files it names against its folder.
CdShowCheck CheckCdShow(const std::string& settingsFile, kit::Messages& messages);

/// One line for the user on what a CD save copied: the files copied, those
/// not found and those that could not be written. Glimmora.exe is named only
/// when there was one to copy. An Autorun.inf written without Glimmora.exe
/// beside it is said not to start the medium on Windows.
std::string CdProjectSummary(const PlayerSources& players, const CdProjectFiles& files);

} // namespace authoring
