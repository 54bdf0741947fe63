#pragma once
// The files that turn a project folder into a CD that starts its show: an
// Autorun.inf for Windows, an autorun.sh for desktops that follow the
// freedesktop autostart convention, and copies of the player.

#include <string>

namespace authoring {

/// The players a CD project can carry, found beside the running program.
struct PlayerSources {
    std::string nativePlayer;  ///< this platform's Glimmora; empty when not found
    std::string windowsPlayer; ///< Glimmora.exe; empty when not found
};

/// Glimmora from `programFolder`; Glimmora.exe from the first of the
/// program's data folders that holds it.
PlayerSources FindPlayers(const std::string& programFolder);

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
};

/// Writes the autorun files (when `autorun`) and copies the players into
/// `projectFolder`. Failures are silent, as the settings file is written by
/// then; each file appears whole or not at all.
CdProjectFiles WriteCdProject(const std::string& projectFolder, const std::string& settingsFile,
                              bool autorun, const PlayerSources& players);

} // namespace authoring
